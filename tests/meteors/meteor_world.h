#pragma once

#include <memory>

#include "core/game_pool_object_utility.h"
#include "core/recycle_game_object.h"
#include "meteors/meteor_collider_controller.h"
#include "meteors/meteor_data.h"
#include "meteors/meteor_health_manager.h"
#include "meteors/meteor_shape_controller.h"
#include "meteors/meteor_touch_controller.h"
#include "platform/audio/sound_player.h"
#include "platform/runtime/engine.h"
#include "platform/scene/template.h"
#include "progress/audio_manager.h"

namespace meteors::testing {

// A world with the AudioManager's sound player and a poolable meteor template built in
// code the way the meteor templates are laid out: the record, health, touch and contact
// components on the root, the shape controller on the child "Picture".
class MeteorWorld {
 public:
  MeteorWorld() {
    GamePoolObjectUtility::ClearThePool();
    GameObject& audio = engine.GetWorld().CreateObject("AudioManager");
    audio.AddComponent<AudioManager>();
    player = audio.AddComponent<SoundPlayer>();

    auto root = std::make_unique<GameObject>("Meteor");
    auto* data = root->AddComponent<MeteorData>();
    data->breakSound = SoundClip("break", "break.wav");
    data->throwSound = SoundClip("throw", "throw.wav");
    root->AddComponent<MeteorHealthManager>();
    root->AddComponent<MeteorTouchController>();
    root->AddComponent<MeteorColliderController>();
    root->AddComponent<RecycleGameObject>();
    GameObject& picture = root->AddChild(std::make_unique<GameObject>("Picture"));
    data->meteorShaper = picture.AddComponent<MeteorShapeController>();
    meteor = std::make_unique<Template>(std::move(root));
  }

  // A meteor from the pool, initialized as the spawner does, past its first frame.
  MeteorData& Spawn(MeteorData::MeteorLevel level, bool isSolid = false) {
    GameObject& object = GamePoolObjectUtility::Instantiate(meteor.get(), {0, 5, 0}, 0);
    auto& data = *object.GetComponent<MeteorData>();
    data.InitializeMeteor(level, 2, isSolid);
    RunFrame();
    return data;
  }

  void RunFrame() { engine.RunFrame(1.0 / 60); }

  static MeteorShapeController& Shape(const MeteorData& data) {
    return *data.Object().GetComponentInChildren<MeteorShapeController>();
  }

  Engine engine;
  SoundPlayer* player = nullptr;
  std::unique_ptr<Template> meteor;
};

}  // namespace meteors::testing
