#pragma once

#include <memory>

#include "core/game_pool_object_utility.h"
#include "core/recycle_game_object.h"
#include "meteors/meteor_collider_controller.h"
#include "meteors/meteor_data.h"
#include "meteors/meteor_health_manager.h"
#include "meteors/meteor_movement_controller.h"
#include "meteors/meteor_rotation_controller.h"
#include "meteors/meteor_shape_controller.h"
#include "meteors/meteor_touch_controller.h"
#include "platform/audio/sound_player.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/scene/template.h"
#include "platform/services/platform_services.h"
#include "platform/storage/settings_store.h"
#include "progress/audio_manager.h"
#include "support/services_in_world.h"
#include "support/test_services_setup.h"

namespace meteors::testing {

// The pictures of one made-up skin; the sprite names say which picture is shown.
inline MeteorShapeController::MeteorSprite Skin(const std::string& name, const std::string& look,
                                                const Template* pieces = nullptr) {
  MeteorShapeController::MeteorSprite skin;
  skin.name = name;
  skin.image = Sprite(name + "/" + look, look + ".svg");
  skin.imageCracked = Sprite(name + "/" + look + " cracked", look + "_cracked.svg");
  skin.pieces = pieces;
  return skin;
}

// A world with the AudioManager's sound player and a poolable meteor template built in
// code the way the meteor templates are laid out: the record, body, collider and
// controllers on the root; the sprite, shape and rotation components on the child
// "Picture". The skin "Asteroid Meteor" (the current one) is in both lists, "normal" and
// "solid", with the break effects `normalPieces` and `solidPieces`.
class MeteorWorld {
 public:
  static constexpr const char* kCurrentSkin = "Asteroid Meteor";
  static constexpr float kSpeed = 2;

  MeteorWorld() {
    GamePoolObjectUtility::ClearThePool();
    GameObject& audio = engine.GetWorld().CreateObject("AudioManager");
    audio.AddComponent<AudioManager>();
    player = audio.AddComponent<SoundPlayer>();

    auto root = std::make_unique<GameObject>("Meteor");
    auto* data = root->AddComponent<MeteorData>();
    data->breakSound = SoundClip("break", "break.wav");
    data->throwSound = SoundClip("throw", "throw.wav");
    root->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    root->AddComponent<CircleCollider2D>();
    root->AddComponent<MeteorHealthManager>();
    root->AddComponent<RecycleGameObject>();
    root->AddComponent<MeteorMovementController>();
    root->AddComponent<MeteorColliderController>();
    root->AddComponent<MeteorTouchController>();
    GameObject& picture = root->AddChild(std::make_unique<GameObject>("Picture"));
    picture.AddComponent<SpriteRenderer>();
    auto* shape = picture.AddComponent<MeteorShapeController>();
    shape->meteorNormalSprites = {Skin("Fire Meteor", "normal"),
                                  Skin(kCurrentSkin, "normal", &normalPieces)};
    shape->meteorSolidSprites = {Skin(kCurrentSkin, "solid", &solidPieces)};
    data->meteorShaper = shape;
    picture.AddComponent<MeteorRotationController>();
    meteor = std::make_unique<Template>(std::move(root));
  }

  // A meteor from the pool, initialized as the spawner does, past its first frame.
  MeteorData& Spawn(MeteorData::MeteorLevel level, bool isSolid = false) {
    GameObject& object =
        GamePoolObjectUtility::Instantiate(engine.GetWorld(), meteor.get(), {0, 5, 0}, 0);
    auto& data = *object.GetComponent<MeteorData>();
    data.InitializeMeteor(level, kSpeed, isSolid);
    RunFrame();
    return data;
  }

  void RunFrame() { engine.RunFrame(kFrameSeconds); }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
  }

  static MeteorShapeController& Shape(const MeteorData& data) {
    return *data.Object().GetComponentInChildren<MeteorShapeController>();
  }
  // The name of the sprite the meteor's picture shows.
  static const std::string& Shown(const MeteorData& data) {
    return data.Object().GetComponentInChildren<SpriteRenderer>()->sprite.Name();
  }

  static constexpr double kFrameSeconds = 1.0 / 60;

  Template normalPieces{std::make_unique<GameObject>("NormalPieces")};
  Template solidPieces{std::make_unique<GameObject>("SolidPieces")};
  Engine engine;
  SettingsStore store = SettingsStore::InMemory();
  PlatformServices services{store, engine.GetClock(), TestServicesSetup()};
  ServicesInWorld servicesInWorld{engine, services};
  SoundPlayer* player = nullptr;
  std::unique_ptr<Template> meteor;
};

}  // namespace meteors::testing
