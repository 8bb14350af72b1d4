#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace meteors {

// Timing of a run: the wall time from construction (the start of the program's work) to
// the end of start-up and to Stop, and the wall time of each frame. Frame times go into a
// ring allocated up front, so that measuring allocates nothing; the median and 99th
// percentile cover the last kFrameSamples frames.
class RunStats {
 public:
  static constexpr std::size_t kFrameSamples = 1 << 16;

  RunStats();

  void StartupEnded();
  void AddFrame(double milliseconds);
  void Stop();

  long Frames() const { return frames_; }
  // Up to Stop, or up to now before it.
  double WallMs() const;
  double StartupMs() const;
  double FrameMsMedian() const { return FrameMsPercentile(0.5); }
  double FrameMsP99() const { return FrameMsPercentile(0.99); }
  // The slowest frame of the whole run, not only of the last samples.
  double FrameMsMax() const { return frameMsMax_; }
  // The nearest-rank percentile (0 < fraction <= 1); 0 before the first frame.
  double FrameMsPercentile(double fraction) const;

 private:
  using WallClock = std::chrono::steady_clock;

  static double Milliseconds(WallClock::duration duration);

  std::vector<double> frameMs_;
  long frames_ = 0;
  double frameMsMax_ = 0;
  WallClock::time_point start_;
  WallClock::time_point startupEnd_;
  WallClock::time_point stop_;
  bool startupEnded_ = false;
  bool stopped_ = false;
};

}  // namespace meteors
