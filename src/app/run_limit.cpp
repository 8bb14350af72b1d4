#include "app/run_limit.h"

namespace meteors {

namespace {
// Sixty frames of 1/60 s sum to a hair under one second; they still make one second.
constexpr double kSecondsTolerance = 1e-9;
}  // namespace

bool RunLimit::Reached(long framesRun, double unscaledSeconds) const {
  if (frames_ && framesRun >= *frames_) return true;
  return seconds_ && unscaledSeconds + kSecondsTolerance >= *seconds_;
}

}  // namespace meteors
