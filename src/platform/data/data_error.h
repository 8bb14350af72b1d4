#pragma once

#include <stdexcept>
#include <string_view>

namespace meteors {

// Bad data: the message is one line naming the file and the place inside it, e.g.
// "assets/templates/NormalMeteor.json: components[3].meteorLevel: expected one of Small,
// Medium, Large". Names it quotes from the data may hold any character: control characters
// are shown escaped ("\n", "\x1b"), so the message stays one line.
class DataError : public std::runtime_error {
 public:
  explicit DataError(std::string_view message);
};

}  // namespace meteors
