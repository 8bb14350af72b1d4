#pragma once

#include <optional>

namespace meteors {

// When a run ends on its own: after a number of frames, after some unscaled seconds, or
// at whichever of the two comes first. A limit without either never ends the run.
class RunLimit {
 public:
  RunLimit(std::optional<long> frames, std::optional<double> seconds)
      : frames_(frames), seconds_(seconds) {}

  bool Reached(long framesRun, double unscaledSeconds) const;
  bool IsSet() const { return frames_ || seconds_; }

 private:
  std::optional<long> frames_;
  std::optional<double> seconds_;
};

}  // namespace meteors
