/*
 * Turns the real length of a frame into scaled game time and whole physics steps, carrying the
 * remainder over. BeginFrame comes first, then BeginPhysicsStep with indexes from 0, then
 * EndPhysicsSteps.
 */
#include "platform/time/clock.h"

#include <algorithm>

namespace meteors {

namespace {
// Absorbs rounding, so that six frames of 1/60 s make five steps of 0.02 s, not four.
constexpr double kStepTolerance = 1e-9;
}  // namespace

void Clock::Configure(double physicsStep, double maximumFrameTime) {
  if (physicsStep > 0) physicsStep_ = physicsStep;
  if (maximumFrameTime > 0) maxFrameTime_ = maximumFrameTime;
}

int Clock::BeginFrame(double unscaledSeconds) {
  unscaledSeconds = std::max(unscaledSeconds, 0.0);
  const double frame = std::min(unscaledSeconds, maxFrameTime_);
  ++frameCount_;
  unscaledDelta_ = unscaledSeconds;
  unscaledTime_ += unscaledSeconds;
  deltaTime_ = frame * timeScale_;
  // Taken before this frame is added: the time earlier steps have reached. With steps of 0.02, a
  // frame of 0.05 runs two and leaves 0.01, so the next frame's steps start from 0.04.
  stepsStartTime_ = gameTime_ - accumulator_;
  gameTime_ += deltaTime_;
  levelTime_ += deltaTime_;
  accumulator_ += deltaTime_;
  int steps = 0;
  while (accumulator_ + kStepTolerance >= physicsStep_) {
    accumulator_ -= physicsStep_;
    ++steps;
  }
  // The tolerance can let the last step take slightly more than was gathered.
  if (accumulator_ < 0) accumulator_ = 0;
  return steps;
}

void Clock::BeginPhysicsStep(int index) {
  inPhysicsStep_ = true;
  stepTime_ = stepsStartTime_ + (index + 1) * physicsStep_;
}

void Clock::EndPhysicsSteps() { inPhysicsStep_ = false; }

}  // namespace meteors
