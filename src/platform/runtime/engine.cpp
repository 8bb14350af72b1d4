#include "platform/runtime/engine.h"

#include "platform/services/platform_services.h"
#include "platform/storage/settings_store.h"

namespace meteors {

Engine::Engine()
    : scheduler_(clock_),
      world_(scheduler_, Facilities{.clock = &clock_,
                                    .input = &input_,
                                    .physics = &physics_,
                                    .random = &random_,
                                    .sceneLoader = &sceneLoader_,
                                    .screen = &screen_}) {
  // Touches that begin on a panel or backdrop of the UI are the UI's, not the game's.
  input_.SetClaim([this](Vec2 position) { return ui_.TouchDown(position); });
  world_.SetCopiesAheadHook([this](const GameObject& root, std::size_t copies) {
    physics_.KeepBodiesReady(root, copies);
  });
}

Engine::~Engine() {
  // Everything goes while the facilities are still there, so handlers can reach them.
  world_.DestroyAll();
  scheduler_.Clear();
}

void Engine::SceneActivated(const std::string& name) {
  clock_.RestartLevelTime();
  if (sceneListener_) sceneListener_(name);
}

void Engine::PauseChanged(bool paused) {
  world_.BroadcastPause(paused);
  if (paused) FlushSettings();
}

void Engine::FocusChanged(bool hasFocus) {
  world_.BroadcastFocus(hasFocus);
  if (!hasFocus) FlushSettings();
}

// After the handlers, which may save something as the game pauses.
void Engine::FlushSettings() {
  if (PlatformServices* services = Services()) services->GetSettings().Flush();
}

bool Engine::RunFrame(double unscaledSeconds, FrameHost* host) {
  return Run(unscaledSeconds, host);
}

void Engine::PumpServices() {
  if (PlatformServices* services = Services()) services->Pump();
}

void Engine::AdvanceSceneLoads() { sceneLoader_.Advance(); }

int Engine::MoveClock(double unscaledSeconds) { return clock_.BeginFrame(unscaledSeconds); }

bool Engine::TimeStopped() const { return clock_.TimeScale() == 0; }

void Engine::ReadInput() {
  input_.BeginFrame(clock_.UnscaledTime());
  // A video lies over every screen: the back key closes it, as its close control does, and
  // reaches nothing beneath (it would leave the scene while the video played on).
  PlatformServices* services = Services();
  if (services && services->GetAds().IsShowing() && input_.TakeBackKey()) {
    services->GetAds().CloseVideo();
  }
}

void Engine::HoldInput() { input_.HoldFrame(); }

void Engine::RunPendingStarts() { world_.RunPendingStarts(); }

void Engine::RunPhysicsStepHandlers(int step) {
  clock_.BeginPhysicsStep(step);
  world_.RunPhysicsStepHandlers();
}

// The fixed step: the clock reads it inside a physics step.
void Engine::StepPhysics() { physics_.Step(clock_.DeltaTime()); }

void Engine::DeliverContacts() { physics_.DeliverContacts(); }

void Engine::EndPhysicsSteps() { clock_.EndPhysicsSteps(); }

void Engine::HandleUiClicks() { ui_.HandleTouches(input_); }

void Engine::RunFrameHandlers() { world_.RunFrameHandlers(); }

void Engine::RunDueRoutines() { scheduler_.RunDue(); }

void Engine::RemoveDestroyed() { world_.FlushDestroyed(); }

}  // namespace meteors
