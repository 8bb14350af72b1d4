#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/game_pool_object_utility.h"
#include "core/integer_variable.h"
#include "meteors/meteor_play_world.h"
#include "pickups/star_data.h"
#include "pickups/stars_manager.h"
#include "progress/game_information.h"

namespace meteors::testing {

// The level's stars in the piece of the level that meteors meet (the game's own project,
// templates and collision matrix, a main camera, the AudioManager's sound player), with a
// GameInformation and a StarsManager sharing one total-stars variable, loaded from the
// store (the manager with an empty list unless given one). Every frame is one physics
// step long.
class StarWorld : public MeteorPlayWorld {
 public:
  static constexpr int kFramesPerMinute = 3000;

  explicit StarWorld(int startingTotal = 0) {
    // GameInformation loads the balance from the store when it is created.
    store.SetInt(GameInformation::kStarsKey, startingTotal);
    GameObject& information = engine.GetWorld().CreateObject("GameInformation");
    information.SetActive(false);  // so that the link is in place before it is created
    information.AddComponent<GameInformation>()->totalStars = &total;
    information.SetActive(true);
    marker = &engine.GetWorld().CreateObject("Stars Spawn Position");
    marker->GetTransform().SetPosition(kMarker);
  }

  // The level's star spawner, on a fresh object, set up by `configure` before its creation.
  template <class Configure>
  StarsManager& AddManager(Configure configure) {
    GameObject& object = engine.GetWorld().CreateObject("Stars Manager");
    object.SetActive(false);
    manager = object.AddComponent<StarsManager>();
    manager->totalStars = &total;
    manager->starsSpawnPosition = marker;
    configure(*manager);
    object.SetActive(true);
    return *manager;
  }
  StarsManager& AddManager() {
    return AddManager([](StarsManager&) {});
  }

  // A star of one of the game's templates from its pool, past its first frame.
  StarData& SpawnStar(std::string_view templateName, Vec3 at) {
    GameObject& star = GamePoolObjectUtility::Instantiate(
        engine.GetWorld(), &library.GetTemplate(templateName), at, 0);
    RunFrame();
    return *star.GetComponent<StarData>();
  }

  // The active objects of the world carrying the component, in the engine's order.
  template <class T>
  std::vector<T*> Active() {
    std::vector<T*> found;
    engine.GetWorld().ForEachActiveObject([&](GameObject& object) {
      if (T* component = object.GetComponent<T>()) found.push_back(component);
    });
    return found;
  }

  double GameTime() { return engine.GetClock().GameTime(); }
  // Frames until `seconds` more of game time have passed; gives up after a minute of
  // frames, when time stands still.
  void RunGameSeconds(double seconds) {
    const double end = GameTime() + seconds - kFrameSeconds / 2;
    for (int frame = 0; frame < kFramesPerMinute && GameTime() < end; ++frame) RunFrame();
  }

  int StoredStars() const { return store.GetInt(GameInformation::kStarsKey); }

  static constexpr Vec3 kMarker{3, 9, 0.5f};

  IntegerVariable total;
  GameObject* marker = nullptr;
  StarsManager* manager = nullptr;
};

}  // namespace meteors::testing
