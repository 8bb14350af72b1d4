#include "platform/runtime/frame.h"

#include "platform/runtime/frame_host.h"

namespace meteors {

bool Frame::Run(double unscaledSeconds, FrameHost* host) {
  if (host && !host->HandleEvents()) return false;
  PumpServices();
  AdvanceSceneLoads();
  const int steps = MoveClock(unscaledSeconds);
  // Game code reads touches in physics steps, so a running frame that falls between two
  // steps holds its reports for the next frame instead of showing them to nobody (a
  // lifted finger would be lost and its meteor stay held). Paused, there are no steps and
  // the UI takes every frame's touches.
  if (steps > 0 || TimeStopped()) {
    ReadInput();
  } else {
    HoldInput();
  }
  RunPendingStarts();
  for (int step = 0; step < steps; ++step) {
    RunPhysicsStepHandlers(step);
    StepPhysics();
    DeliverContacts();
  }
  EndPhysicsSteps();
  HandleUiClicks();
  RunFrameHandlers();
  RunDueRoutines();
  RemoveDestroyed();
  if (host) host->Present();
  return true;
}

}  // namespace meteors
