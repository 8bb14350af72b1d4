#pragma once

#include <chrono>
#include <optional>

namespace meteors {

// When the next background sync of a log is due: `delay` after the first commit that no
// sync covers yet. Later commits join that sync and never postpone it, so a steady stream
// of writes still reaches the disk within `delay` plus the time of one sync.
class FlushDeadline {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FlushDeadline(Clock::duration delay) : delay_(delay) {}

  void Committed(Clock::time_point now);
  // When the next sync should start; nullopt while every commit is covered.
  std::optional<Clock::time_point> Due() const { return due_; }
  // A sync starts: it covers every commit made so far.
  void SyncStarted() { due_.reset(); }

 private:
  Clock::duration delay_;
  std::optional<Clock::time_point> due_;
};

}  // namespace meteors
