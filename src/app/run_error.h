#pragma once

#include <stdexcept>

namespace meteors {

// A run that cannot go on for a reason other than bad data (an unknown scene, a trace file
// that cannot be written): the message is the one line shown on standard error.
class RunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace meteors
