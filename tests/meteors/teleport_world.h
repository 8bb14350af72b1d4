#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "core/game_names.h"
#include "core/game_pool_object_utility.h"
#include "core/recycle_game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/scene/tags_and_layers.h"
#include "platform/scene/template.h"

namespace meteors::testing {

// The level's teleport points and a poolable template built in code around a teleport
// cycle component `Controller`: the component and a sprite on the root, a sprite on the
// active child "Picture" and one on the inactive child "Hidden".
template <class Controller>
class TeleportWorld {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;

  TeleportWorld() {
    TagsAndLayers::Configure({"Untagged", GameTags::kTeleportationPoints.Name()}, {"Default"});
    GamePoolObjectUtility::ClearThePool();
    auto root = std::make_unique<GameObject>("Jumper");
    root->AddComponent<RecycleGameObject>();
    tuning = root->AddComponent<Controller>();
    root->AddComponent<SpriteRenderer>();
    root->AddChild(std::make_unique<GameObject>("Picture")).AddComponent<SpriteRenderer>();
    GameObject& hidden = root->AddChild(std::make_unique<GameObject>("Hidden"));
    hidden.SetActive(false);
    hidden.AddComponent<SpriteRenderer>();
    jumper = std::make_unique<Template>(std::move(root));
  }

  // Every wait `wait` seconds and every warning `warning` seconds, so the times are known.
  void Tune(float wait, float warning) {
    tuning->minTeleportDelay = wait;
    tuning->maxTeleportDelay = wait;
    tuning->flashingTime = warning;
  }

  void AddPoint(float x) {
    GameObject& point = engine.GetWorld().CreateObject("Point");
    point.SetTag(GameTags::kTeleportationPoints);
    point.GetTransform().SetPosition({x, -4, 0});
  }

  // A copy from the pool at `at`, past its first frame.
  Controller& Spawn(Vec3 at) {
    GameObject& object = GamePoolObjectUtility::Instantiate(engine.GetWorld(), jumper.get(), at, 0);
    RunFrame();
    return *object.GetComponent<Controller>();
  }

  // Points at x = -2 and 2, then a copy at (0, 3) tuned as Tune says.
  Controller& SpawnBetweenTwoPoints(float wait, float warning) {
    Tune(wait, warning);
    AddPoint(-2);
    AddPoint(2);
    return Spawn({0, 3, 0});
  }

  static float X(const Controller& cycle) { return cycle.GetTransform().Position().x; }
  static GameObject& Child(const Controller& cycle, int index) {
    return *cycle.Object().Child(static_cast<std::size_t>(index));
  }
  // The colours of the root's, the picture's and the hidden child's sprites.
  static std::vector<Color> Colors(const Controller& cycle) {
    return {cycle.template GetComponent<SpriteRenderer>()->color,
            Child(cycle, 0).template GetComponent<SpriteRenderer>()->color,
            Child(cycle, 1).template GetComponent<SpriteRenderer>()->color};
  }

  double Now() { return engine.GetClock().GameTime(); }
  void RunFrame(double seconds = kFrameSeconds) { engine.RunFrame(seconds); }
  // Frames of 1/60 s, the last one shorter so that the game time lands on `gameTime`.
  void RunUntil(double gameTime) {
    while (Now() < gameTime - 1e-9) RunFrame(std::min(kFrameSeconds, gameTime - Now()));
  }
  // The x of every jump made from now until `gameTime`, in order.
  std::vector<float> JumpsUntil(const Controller& cycle, double gameTime) {
    std::vector<float> jumps;
    float x = X(cycle);
    while (Now() < gameTime - 1e-9) {
      RunFrame();
      if (X(cycle) != x) jumps.push_back(x = X(cycle));
    }
    return jumps;
  }

  // Declared before the engine: the copies go before the template they came from.
  std::unique_ptr<Template> jumper;
  Engine engine;
  // The template's component, which every copy takes its tuning from.
  Controller* tuning = nullptr;
};

}  // namespace meteors::testing
