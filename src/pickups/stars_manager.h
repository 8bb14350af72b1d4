#pragma once

#include <vector>

#include "core/integer_variable.h"
#include "core/singleton.h"
#include "pickups/star_data.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The level's star spawner and the till its stars are credited to. Every few seconds of
// game time one attempt picks a template with equal odds and lets it through on that
// template's own chance, so the long-run share of a kind follows its chance. A collected
// star adds its reward to the shared total, saved at once when that total is the saved
// balance, and to the level's own count, which starts at 0 with each level scene.
class StarsManager : public Singleton<StarsManager> {
 public:
  IntegerVariable* totalStars = nullptr;
  // The StarData of each star template. Empty, the level spawns no stars at all.
  std::vector<Ref<StarData>> stars;
  // Its y and z, read at each spawn, are the spawn height and depth. Unset only where
  // nothing spawns: the tutorial's manager, with no stars, only counts those collected.
  Ref<GameObject> starsSpawnPosition;
  // Seconds of game time between two attempts, drawn afresh for each.
  float minSpawnTime = 10;
  float maxSpawnTime = 20;
  // World units between each side of the camera's view and the spawn band.
  float xSpawnOffset = 1;
  // Copies of each star and of its collect effect made when the level starts: the most
  // the level has at once, so that its peaks make no new ones.
  int starPoolSize = 0;
  float xSpawnMin = 0;
  float xSpawnMax = 0;
  int levelCollectedStars = 0;

  // The spawn band from the camera's view, the level's count, and the first attempt.
  void OnStart() override;

  void SetPlayerReward(int rewardValue);
  int GetLevelCollectedStars() const { return levelCollectedStars; }

  // Whether a star with the chance (percent) gets through on the draw r in [0, 1]; the
  // test is strict, so a chance of 100 fails only on r = 1.
  static bool IsSpawned(float spawnChance, float r);

  static void Describe(TypeBuilder<StarsManager>& type);

 private:
  Routine SpawnStars(float delay);
  void SpawnStar(const StarData& star);
  float NextDelay();
};

}  // namespace meteors
