/*
 * Routes the log into a list while an object of this class lives, so that a test can read back
 * what was written.
 */
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/log.h"

namespace meteors {

// Collects the log lines written while it exists.
class LogCapture {
 public:
  struct Line {
    Log::Level level;
    std::string text;
  };

  LogCapture() {
    Log::SetSink([this](Log::Level level, std::string_view text) {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, std::string(text)});
    });
  }
  // Clears the sink instead of putting an earlier one back, so two captures must not overlap.
  ~LogCapture() { Log::SetSink(nullptr); }
  // The sink holds this object's address, which a copy would not share.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

  // The texts of the error lines.
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    // Lines locks and returns a copy; holding the lock here as well would deadlock.
    for (const Line& line : Lines()) {
      if (line.level == Log::Level::Error) errors.push_back(line.text);
    }
    return errors;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace meteors
