#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"

namespace meteors {

// Reads `meteors [options]` into Options. Values follow their option as the next
// argument or after '=' (`--frames 600`, `--frames=600`). The first mistake stops the
// parse with a one-line message that names the argument.
class CommandLine {
 public:
  // Returns false, with Error() set, when an argument is wrong.
  bool Parse(const std::vector<std::string_view>& arguments);
  bool Parse(int argc, const char* const* argv);

  const Options& GetOptions() const { return options_; }
  const std::string& Error() const { return error_; }

  static std::string Usage();

 private:
  Options options_;
  std::string error_;
};

}  // namespace meteors
