/*
 * Takes steady-clock readings as the run goes on and turns them into milliseconds when a figure is
 * asked for. Until the end of start-up or the stop is marked, the current time stands in for it.
 */
#include "app/run_stats.h"

#include <algorithm>
#include <cmath>

namespace meteors {

RunStats::RunStats() : frameMs_(kFrameSamples), start_(WallClock::now()) {}

void RunStats::StartupEnded() {
  startupEnd_ = WallClock::now();
  startupEnded_ = true;
}

void RunStats::AddFrame(double milliseconds) {
  // The frame count is also the write position: the frame with index 65536 wraps to slot 0 and
  // replaces the oldest time.
  frameMs_[static_cast<std::size_t>(frames_) % kFrameSamples] = milliseconds;
  frameMsMax_ = std::max(frameMsMax_, milliseconds);
  ++frames_;
}

void RunStats::Stop() {
  stop_ = WallClock::now();
  stopped_ = true;
}

double RunStats::Milliseconds(WallClock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

double RunStats::WallMs() const {
  return Milliseconds((stopped_ ? stop_ : WallClock::now()) - start_);
}

double RunStats::StartupMs() const {
  return startupEnded_ ? Milliseconds(startupEnd_ - start_) : WallMs();
}

double RunStats::FrameMsPercentile(double fraction) const {
  const std::size_t count = std::min(static_cast<std::size_t>(frames_), kFrameSamples);
  if (count == 0) return 0;
  std::vector<double> sorted(frameMs_.begin(), frameMs_.begin() + count);
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * count));
  // Ranks count from one: 5 frames at 0.5 give 2.5, rank 3, index 2. The lower clamp keeps a rank
  // of 0 from wrapping round when one is subtracted.
  const std::size_t index = std::clamp<std::size_t>(rank, 1, count) - 1;
  std::nth_element(sorted.begin(), sorted.begin() + index, sorted.end());
  return sorted[index];
}

}  // namespace meteors
