/*
 * Sends each line to standard error and then to the sink, under one mutex that also guards the
 * sink and the quiet flag.
 */
#include "platform/base/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace meteors {

namespace {

struct LogState {
  std::mutex mutex;
  Log::Sink sink;
  bool quiet = false;
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(Log::Level level, std::string_view text) {
  LogState& state = State();
  // Held through the sink call too, so lines never interleave. The mutex is not recursive: a sink
  // must not log or change the log's settings itself.
  std::lock_guard lock(state.mutex);
  if (level == Log::Level::Error || !state.quiet) {
    std::fprintf(stderr, "%s: %.*s\n", level == Log::Level::Error ? "error" : "info",
                 static_cast<int>(text.size()), text.data());
  }
  if (state.sink) state.sink(level, text);
}

}  // namespace

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

void Log::SetSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  State().sink = std::move(sink);
}

void Log::SetQuiet(bool quiet) {
  std::lock_guard lock(State().mutex);
  State().quiet = quiet;
}

}  // namespace meteors
