#pragma once

namespace meteors {

// Frame time, game time, level time and the fixed physics step.
//  - Unscaled time: real seconds since start (fixed 1/60 s per frame when headless).
//  - Game time: seconds since start, scaled by the time scale.
//  - Level time: game time since the last scene became active.
//  - Frame time: scaled seconds since the previous frame; 0 at time scale 0.
// The time scale is read when a frame begins: a write during a frame takes effect from
// the next frame, so the steps already counted for this frame still run. Inside a physics
// step game time reads that step's own time; everywhere else (frame handlers, routines,
// delayed calls) it reads the frame's.
class Clock {
 public:
  // Defaults until the project's time settings call Configure.
  static constexpr double kPhysicsStep = 0.02;
  // A frame longer than this (a stall, a debugger) counts as this long: at most five
  // physics steps catch up, instead of a burst that would tunnel bodies.
  static constexpr double kMaxFrameTime = 0.1;

  // Sets the fixed step and the frame-time cap; a value that is not positive keeps the
  // present one. Game time already gathered towards the next step is kept.
  void Configure(double physicsStep, double maximumFrameTime);
  double PhysicsStep() const { return physicsStep_; }
  double MaximumFrameTime() const { return maxFrameTime_; }

  // Advances the clocks and returns how many physics steps this frame runs.
  int BeginFrame(double unscaledSeconds);
  // Inside a physics step game time reads the step's own time.
  void BeginPhysicsStep(int index);
  void EndPhysicsSteps();

  void RestartLevelTime() { levelTime_ = 0; }

  double TimeScale() const { return timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  double GameTime() const { return inPhysicsStep_ ? stepTime_ : gameTime_; }
  double LevelTime() const { return levelTime_; }
  double UnscaledTime() const { return unscaledTime_; }
  double DeltaTime() const { return inPhysicsStep_ ? physicsStep_ : deltaTime_; }
  double UnscaledDeltaTime() const { return unscaledDelta_; }
  long FrameCount() const { return frameCount_; }

 private:
  double physicsStep_ = kPhysicsStep;
  double maxFrameTime_ = kMaxFrameTime;
  double timeScale_ = 1;
  double gameTime_ = 0;
  double levelTime_ = 0;
  double unscaledTime_ = 0;
  double deltaTime_ = 0;
  double unscaledDelta_ = 0;
  double accumulator_ = 0;
  double stepsStartTime_ = 0;
  double stepTime_ = 0;
  bool inPhysicsStep_ = false;
  long frameCount_ = 0;
};

}  // namespace meteors
