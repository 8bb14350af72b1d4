#pragma once

#include <memory>

#include "core/game_pool_object_utility.h"
#include "core/recycle_game_object.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine.h"
#include "platform/scene/tags_and_layers.h"
#include "platform/scene/template.h"

namespace meteors::testing {

// An engine on the default portrait screen (540 x 960) with a main camera at the origin
// whose orthographic size is 80: the view spans x in [-45, 45] and y in [-80, 80].
class LayoutWorld {
 public:
  static constexpr float kHalfHeight = 80;
  static constexpr float kHalfWidth = kHalfHeight * 540 / 960;

  LayoutWorld() {
    TagsAndLayers::Configure({"Untagged", Camera::kMainTag.Name()}, {"Default"});
    GamePoolObjectUtility::ClearThePool();
    GameObject& object = engine.GetWorld().CreateObject("Main Camera");
    object.SetTag(Camera::kMainTag);
    object.GetTransform().SetPosition({0, 0, -10});
    camera = object.AddComponent<Camera>();
    camera->orthographicSize = kHalfHeight;
  }

  // A template whose root carries the component T (and, when pooled, RecycleGameObject),
  // with T's fields set by `configure`.
  template <class T, class Configure>
  static std::unique_ptr<Template> TemplateWith(bool pooled, Configure configure) {
    auto root = std::make_unique<GameObject>("Leftover");
    if (pooled) root->AddComponent<RecycleGameObject>();
    configure(*root->AddComponent<T>());
    return std::make_unique<Template>(std::move(root));
  }

  void RunFrame() { engine.RunFrame(1.0 / 60); }
  // Frames until game time has reached `seconds` (a frame at a time, so nothing is
  // skipped over).
  void RunUntilGameTime(double seconds) {
    while (engine.GetClock().GameTime() < seconds) RunFrame();
  }

  Engine engine;
  Camera* camera = nullptr;
};

}  // namespace meteors::testing
