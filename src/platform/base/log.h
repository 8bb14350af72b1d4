#pragma once

#include <functional>
#include <string_view>

namespace meteors {

// The application log: information and error lines, callable from any thread.
// Lines go to standard error and to an optional sink (the trace file).
class Log {
 public:
  enum class Level { Info, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Info(std::string_view text);
  static void Error(std::string_view text);
  static void SetSink(Sink sink);
  // Quiet drops information lines from standard error (errors always show).
  static void SetQuiet(bool quiet);
};

}  // namespace meteors
