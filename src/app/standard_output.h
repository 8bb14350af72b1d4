#pragma once

#include <string_view>

namespace meteors {

// Standard output, where --help and --stats write: a write that does not reach it (a full
// disk, a closed terminal) throws RunError, so that the run does not end as a success.
class StandardOutput {
 public:
  // Writes the text and flushes it.
  static void Write(std::string_view text);
};

}  // namespace meteors
