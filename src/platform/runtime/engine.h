#pragma once

#include <functional>
#include <string>

#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/physics/physics_world.h"
#include "platform/render/screen.h"
#include "platform/runtime/frame.h"
#include "platform/runtime/scene_loader.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/time/scheduler.h"
#include "platform/ui/ui_input.h"

namespace meteors {

class AudioDevice;
class FrameHost;
class PlatformServices;

// The running game's engine: clock, scheduler, loaded scenes and the random generator.
// Its world's components reach its facilities through their world (see Facilities);
// several engines may live side by side (a test's), each with its own.
class Engine : private Frame {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One frame of `unscaledSeconds`, in the order Frame gives, with the host's events
  // first and its drawing last (none without a host). False when the host closed: the
  // frame stopped after its events.
  bool RunFrame(double unscaledSeconds, FrameHost* host = nullptr);

  // The services whose events each frame delivers and which the world's components reach
  // (none in most tests), and the sound device they play on (none headless). Each must
  // outlive the engine's world, or be unset before it goes.
  void SetServices(PlatformServices* services) { world_.SetServices(services); }
  void SetAudioDevice(AudioDevice* device) { world_.SetAudioDevice(device); }

  // The application was paused or resumed, or lost or regained focus: the world's
  // components hear it, and then, on pausing or losing focus, the stored settings are made
  // durable at once, as a system may end a program in the background without a word.
  void PauseChanged(bool paused);
  void FocusChanged(bool hasFocus);

  // Told each time a scene becomes active (the trace records it).
  using SceneListener = std::function<void(const std::string& name)>;
  void SetSceneListener(SceneListener listener) { sceneListener_ = std::move(listener); }
  void SceneActivated(const std::string& name);

  World& GetWorld() { return world_; }
  PhysicsWorld& GetPhysics() { return physics_; }
  Clock& GetClock() { return clock_; }
  Scheduler& GetScheduler() { return scheduler_; }
  Random& GetRandom() { return random_; }
  Screen& GetScreen() { return screen_; }
  Input& GetInput() { return input_; }
  UiInput& GetUi() { return ui_; }
  SceneLoader& GetSceneLoader() { return sceneLoader_; }

 private:
  void PumpServices() override;
  void AdvanceSceneLoads() override;
  int MoveClock(double unscaledSeconds) override;
  bool TimeStopped() const override;
  void ReadInput() override;
  void HoldInput() override;
  void RunPendingStarts() override;
  void RunPhysicsStepHandlers(int step) override;
  void StepPhysics() override;
  void DeliverContacts() override;
  void EndPhysicsSteps() override;
  void HandleUiClicks() override;
  void RunFrameHandlers() override;
  void RunDueRoutines() override;
  void RemoveDestroyed() override;
  void FlushSettings();
  PlatformServices* Services() const { return world_.GetFacilities().services; }

  Clock clock_;
  Scheduler scheduler_;
  // Outlives the world, whose colliders leave it as they go.
  PhysicsWorld physics_;
  World world_;
  Random random_;
  Screen screen_;
  Input input_{screen_};
  UiInput ui_{world_, screen_};
  SceneListener sceneListener_;
  // Last, so that it goes first: a scene still loading holds objects of no world.
  SceneLoader sceneLoader_{*this};
};

}  // namespace meteors
