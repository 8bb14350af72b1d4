#include "platform/runtime/engine.h"

#include <cassert>

namespace meteors {

namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine() : previous_(current), scheduler_(clock_), world_(scheduler_) {
  current = this;
  // Touches that begin on the UI are the UI's, not the game's.
  input_.SetClaim([this](Vec2 position) { return ui_.Claim(position); });
}

Engine::~Engine() {
  // Everything goes while this engine is still current, so handlers can reach it.
  world_.DestroyAll();
  scheduler_.Clear();
  current = previous_;
}

Engine& Engine::Current() {
  assert(current && "no engine is running");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::SceneActivated(const std::string& name) {
  clock_.RestartLevelTime();
  if (sceneListener_) sceneListener_(name);
}

void Engine::RunFrame(double unscaledSeconds) {
  // Scene loads move on before the clock: a scene activated here has the whole frame,
  // its starts included, and its level time then reads this frame's time.
  sceneLoader_.Advance();
  // The clock moves before any handler: before-first-frame handlers, and the waits they
  // begin, see this frame's time and frame number.
  const int steps = clock_.BeginFrame(unscaledSeconds);
  // Input is read before any handler, so every handler of the frame sees the same
  // touches. Game code reads touches in physics steps, so a running frame that falls
  // between two steps holds its reports for the next frame instead of showing them to
  // nobody (a lifted finger would be lost and its meteor stay held). Paused, there are
  // no steps and the UI takes every frame's touches.
  if (steps > 0 || clock_.TimeScale() == 0) {
    input_.BeginFrame(clock_.UnscaledTime());
  } else {
    input_.HoldFrame();
  }
  // Components created during the last frame start before anything else sees them.
  world_.RunPendingStarts();
  for (int step = 0; step < steps; ++step) {
    clock_.BeginPhysicsStep(step);
    world_.RunPhysicsStepHandlers();
    physics_.Step(clock_.DeltaTime());  // the fixed step inside a step
    physics_.DeliverContacts();
  }
  clock_.EndPhysicsSteps();
  // Clicks come before the frame handlers, which then see what they changed.
  ui_.HandleTouches(input_.AllTouches());
  world_.RunFrameHandlers();
  scheduler_.RunDue();
  world_.FlushDestroyed();
}

}  // namespace meteors
