#pragma once

#include <stdexcept>
#include <string>

namespace meteors {

// Bad data: the message is one line naming the file and the place inside it, e.g.
// "assets/templates/NormalMeteor.json: components[3].meteorLevel: expected one of Small,
// Medium, Large".
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace meteors
