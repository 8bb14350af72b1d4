#pragma once

#include <vector>

#include "core/singleton.h"
#include "pickups/power_up.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The level's power-up spawner and the switch of the power-ups it drops. Entries spawn in
// cycles: within one, each entry at most once; the attempt that spawns the last entry
// makes all of them eligible again. An attempt that picks a spent entry spawns nothing.
class PowerUpsManager : public Singleton<PowerUpsManager> {
 public:
  // Empty, the level spawns no power-ups.
  std::vector<PowerUp> powerUps;
  // Its y and z, read at each spawn, are the spawn height and depth. Unset only where
  // nothing spawns: the tutorial's manager, with no entries, only switches power-ups on.
  Ref<GameObject> powerupsSpawnPosition;
  // Scene objects placed inactive in the level; either may be unset.
  Ref<GameObject> blackHole;
  Ref<GameObject> shield;
  // Seconds of game time between two attempts, drawn afresh for each.
  float minSpawnTime = 5;
  float maxSpawnTime = 7;
  // World units between each side of the camera's view and the spawn band.
  float xSpawnOffset = 1;
  // Copies of each power-up made when the level starts: the most the level has at once,
  // so that its peaks make no new ones.
  int powerUpPoolSize = 0;
  float xSpawnMin = 0;
  float xSpawnMax = 0;
  int flagCount = 0;

  // The spawn band from the camera's view, then the first attempt.
  void OnStart() override;

  // Switches on the power-up the tag id names (a pickup's tag), or gives it one more life
  // span when it already is on; any other tag ("SuperMeteor") changes nothing.
  void ActivatePowerUp(int powerupTag);

  static void Describe(TypeBuilder<PowerUpsManager>& type);

 private:
  Routine SpawnPickUps(float delay);
  void ResetSpawnFlags();
  float NextDelay();
};

}  // namespace meteors
