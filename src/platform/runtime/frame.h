#pragma once

namespace meteors {

class FrameHost;

// One frame in the engine's order. Engine::RunFrame runs it with the engine's steps; the
// steps are virtual so that a test can record the order. The order, and why:
//   1. The host's events: a window's input, focus, pause and size (headless: none). A
//      host that closed ends the frame here.
//   2. Service events: a finished rewarded video reaches the game before the input.
//   3. Scene loads move on before the clock: a scene activated here has the whole frame,
//      its starts included, and its level time then reads this frame's time.
//   4. The clock moves before the starts and handlers: before-first-frame handlers, and
//      the waits they begin, see this frame's time and frame number.
//   5. Input is read, so that the starts and every handler after them see the same
//      touches, or held for the next frame (see Run).
//   6. Components created since the last frame start, before anything else sees them.
//   7. Physics steps of the fixed step, each: physics-step handlers, the Box2D step, then
//      contact and trigger handlers.
//   8. UI presses and clicks, after the physics steps, so game code has first go at
//      every touch (a finger it took there presses nothing, see Input), and before the
//      frame handlers, which then see what the clicks changed.
//   9. Frame handlers.
//  10. Timed routines and delayed calls that are due.
//  11. Objects destroyed in the frame go.
//  12. The host draws the scene, then the UI, and presents: nothing destroyed in a frame
//      is drawn in it.
class Frame {
 public:
  // False when the host closed in step 1: nothing else ran.
  bool Run(double unscaledSeconds, FrameHost* host);

 protected:
  ~Frame() = default;

  virtual void PumpServices() = 0;
  virtual void AdvanceSceneLoads() = 0;
  // Returns how many physics steps the frame runs.
  virtual int MoveClock(double unscaledSeconds) = 0;
  virtual bool TimeStopped() const = 0;
  virtual void ReadInput() = 0;
  virtual void HoldInput() = 0;
  virtual void RunPendingStarts() = 0;
  // `step` counts the frame's physics steps from 0.
  virtual void RunPhysicsStepHandlers(int step) = 0;
  virtual void StepPhysics() = 0;
  virtual void DeliverContacts() = 0;
  virtual void EndPhysicsSteps() = 0;
  virtual void HandleUiClicks() = 0;
  virtual void RunFrameHandlers() = 0;
  virtual void RunDueRoutines() = 0;
  virtual void RemoveDestroyed() = 0;
};

}  // namespace meteors
