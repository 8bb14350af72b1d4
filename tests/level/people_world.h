#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/game_names.h"
#include "core/game_pool_object_utility.h"
#include "core/recycle_game_object.h"
#include "level/people_spawner.h"
#include "level/person_controller.h"
#include "platform/assets/asset_library.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/scene/template.h"

namespace meteors::testing {

// A ground base's worth of people: the game's project, a main camera at (cameraX, 0), the
// two markers at x = ±kMarkerX, and poolable person designs built in code (tag "Person",
// a sprite, a PersonController of speed kSpeed) named "Design 0", "Design 1", ...
class PeopleWorld {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;
  static constexpr float kMarkerX = 6;
  static constexpr float kSpeed = 3;
  static constexpr int kFramesPerMinute = 3600;

  explicit PeopleWorld(float cameraX = 0) {
    GamePoolObjectUtility::ClearThePool();
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainTag);
    cameraObject.GetTransform().SetPosition({cameraX, 0, -10});
    camera = cameraObject.AddComponent<Camera>();
    Marker(GameTags::kPplRightDestroyer, kMarkerX);
    Marker(GameTags::kPplLeftDestroyer, -kMarkerX);
  }

  std::vector<const Template*> Designs(int count) {
    while (static_cast<int>(designs.size()) < count) {
      auto root = std::make_unique<GameObject>("Design " + std::to_string(designs.size()));
      root->SetTag(GameTags::kPerson);
      root->AddComponent<SpriteRenderer>();
      root->AddComponent<PersonController>()->speed = kSpeed;
      root->AddComponent<RecycleGameObject>();
      designs.push_back(std::make_unique<Template>(std::move(root)));
    }
    std::vector<const Template*> chosen;
    for (int i = 0; i < count; ++i) chosen.push_back(designs[static_cast<std::size_t>(i)].get());
    return chosen;
  }

  // A spawn point whose lane sprite has the drawing order.
  GameObject& SpawnPoint(Vec3 at, int sortingOrder) {
    GameObject& point = world.CreateObject("Spawn Point " + std::to_string(spawnPoints.size()));
    point.SetTag(GameTags::kPplSpawnPnt);
    point.GetTransform().SetPosition(at);
    point.AddComponent<SpriteRenderer>()->sortingOrder = sortingOrder;
    spawnPoints.push_back(&point);
    return point;
  }

  // A spawner of the first `designCount` designs, created after the spawn points.
  PeopleSpawner& AddSpawner(int designCount, float spawnDelay) {
    GameObject& object = world.CreateObject("People Spawner");
    object.SetActive(false);  // so that the designs are in place before it is created
    spawner = object.AddComponent<PeopleSpawner>();
    spawner->people = Designs(designCount);
    spawner->spawnDelay = spawnDelay;
    object.SetActive(true);
    return *spawner;
  }

  // The people out walking, in the engine's order.
  std::vector<PersonController*> Walking() {
    std::vector<PersonController*> found;
    world.ForEachActiveObject([&](GameObject& object) {
      if (auto* person = object.GetComponent<PersonController>()) found.push_back(person);
    });
    return found;
  }

  double GameTime() { return engine.GetClock().GameTime(); }
  void RunFrame() { engine.RunFrame(kFrameSeconds); }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
  }
  // Frames until `seconds` more of game time have passed; gives up after a minute of
  // frames, when time stands still.
  void RunGameSeconds(double seconds) {
    const double end = GameTime() + seconds - kFrameSeconds / 2;
    for (int frame = 0; frame < kFramesPerMinute && GameTime() < end; ++frame) RunFrame();
  }

  // Declared before the engine: the copies go before the templates they came from.
  AssetLibrary library{METEORS_ASSETS_DIR};
  std::vector<std::unique_ptr<Template>> designs;
  Engine engine;
  World& world = engine.GetWorld();
  Camera* camera = nullptr;
  std::vector<GameObject*> spawnPoints;
  PeopleSpawner* spawner = nullptr;

 private:
  void Marker(const ProjectTag& tag, float x) {
    GameObject& marker = world.CreateObject(std::string(tag.Name()));
    marker.SetTag(tag);
    marker.GetTransform().SetPosition({x, -7, 0});
  }
};

}  // namespace meteors::testing
