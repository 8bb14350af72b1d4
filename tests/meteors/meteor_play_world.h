#pragma once

#include <string>
#include <string_view>

#include "core/game_pool_object_utility.h"
#include "meteors/meteor_data.h"
#include "platform/assets/asset_library.h"
#include "platform/audio/sound_player.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine.h"
#include "platform/scene/tags_and_layers.h"
#include "platform/services/platform_services.h"
#include "platform/storage/settings_store.h"
#include "platform/time/clock.h"
#include "progress/audio_manager.h"
#include "support/services_in_world.h"
#include "support/test_services_setup.h"

namespace meteors::testing {

// A piece of the level as the player meets it: the game's own project (tags, layers and
// collision matrix) and NormalMeteor template, a main camera at the origin looking at the
// default portrait screen, the AudioManager's sound player, and the engine's Input to
// press, move and lift fingers on. Every frame is one physics step long, so each touch
// phase is seen by exactly one step.
class MeteorPlayWorld {
 public:
  using Level = MeteorData::MeteorLevel;

  static constexpr float kSpeed = 1.5f;
  static constexpr double kFrameSeconds = Clock::kPhysicsStep;

  MeteorPlayWorld() {
    GamePoolObjectUtility::ClearThePool();
    GameObject& cameraObject = engine.GetWorld().CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainTag);
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    camera = cameraObject.AddComponent<Camera>();
    GameObject& audio = engine.GetWorld().CreateObject("AudioManager");
    audio.AddComponent<AudioManager>();
    player = audio.AddComponent<SoundPlayer>();
  }

  // A NormalMeteor from the pool at a world point, initialized as the spawner does and
  // past its first frame, which also lets it fall one step.
  MeteorData& Spawn(Vec2 at, Level level = Level::Small, bool isSolid = false) {
    return Spawn("NormalMeteor", at, level, isSolid);
  }
  // The same for a meteor of the kind the named template makes.
  MeteorData& Spawn(std::string_view kind, Vec2 at, Level level = Level::Small,
                    bool isSolid = false) {
    GameObject& object = GamePoolObjectUtility::Instantiate(
        engine.GetWorld(), &library.GetTemplate(kind), {at.x, at.y, 0}, 0);
    auto& data = *object.GetComponent<MeteorData>();
    data.InitializeMeteor(level, kSpeed, isSolid);
    RunFrame();
    return data;
  }

  // A still, solid box on the layer "Default", such as the ground base.
  GameObject& Obstacle(std::string_view tag, Vec2 at) {
    GameObject& object = engine.GetWorld().CreateObject(std::string(tag));
    object.SetTag(tag);
    object.GetTransform().SetPosition({at.x, at.y, 0});
    object.AddComponent<BoxCollider2D>()->SetSize({6, 0.5f});
    return object;
  }

  // Where a world point shows on the screen, in pixels with y up.
  Vec2 ScreenOf(Vec2 world) const { return camera->WorldToScreenPoint({world.x, world.y, 0}).XY(); }
  static Vec2 PositionOf(const MeteorData& meteor) { return meteor.GetTransform().Position().XY(); }
  Vec2 ScreenOf(const MeteorData& meteor) const { return ScreenOf(PositionOf(meteor)); }
  static Rigidbody2D& Body(const MeteorData& meteor) { return *meteor.GetComponent<Rigidbody2D>(); }
  static bool OnLayer(const MeteorData& meteor, std::string_view layer) {
    return meteor.Object().LayerName() == layer;
  }

  Input& input() { return engine.GetInput(); }
  void RunFrame() { engine.RunFrame(kFrameSeconds); }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
  }

  // Declared before the engine: the copies go before the templates they came from.
  AssetLibrary library{METEORS_ASSETS_DIR};
  Engine engine;
  SettingsStore store = SettingsStore::InMemory();
  PlatformServices services{store, engine.GetClock(), TestServicesSetup()};
  ServicesInWorld servicesInWorld{engine, services};
  Camera* camera = nullptr;
  SoundPlayer* player = nullptr;
};

}  // namespace meteors::testing
