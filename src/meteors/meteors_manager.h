#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/integer_variable.h"
#include "core/singleton.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/time/routine.h"
#include "platform/ui/text.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The level's meteor spawner. Two clocks drive it: the wave clock moves the wave on every
// `waveTimeInterval` seconds of level time, unlocking meteor kinds and raising the
// difficulty at fixed waves; the spawn routine releases a batch every
// `meteorSpawnInterval` seconds, choosing each meteor's kind, size level, solidity, x and
// speed. The wave lives in the shared current-wave variable and on the wave display.
//
// Kinds are told apart by their template's tag. A batch is released within one frame, so
// the per-batch counters and positions are never seen half-updated.
//
// The band of x positions is read from the main camera when the spawner is created, so the
// camera must already be sized then: it comes before the spawner in the scene.
class MeteorsManager : public Singleton<MeteorsManager> {
 public:
  IntegerVariable* currentWave = nullptr;

  // In unlock order: normal, ricochet, explosion, teleportation; the per-kind size and
  // solidity thresholds fit that order.
  std::array<const Template*, 4> meteorTypes{};

  // Each holds a child "WaveValue" with a text label. The one for the stored language is
  // activated before the first frame; a spawner without them (a development scene) shows
  // no wave.
  Ref<GameObject> arabicWaveHolder;
  Ref<GameObject> englishWaveHolder;

  int amountPerWaveMin = 2;
  int amountPerWaveMax = 3;
  int limitOfSolidPerSpawn = 1;
  // Counts across batches, until a batch ends with the explosion reset.
  int limitOfExplodersPerSpawn = 1;
  int limitOfTeleportersPerSpawn = 1;

  float waveTimeInterval = 10;
  float meteorSpawnInterval = 3;

  // Its world y, read at each spawn, is the spawn height.
  Ref<GameObject> ySpawningPosition;
  // World units between each side of the camera's view and the spawn band.
  float xSpawnOffset = 1;

  float minMeteorSpeed = 1;
  float maxMeteorSpeed = 1.5f;

  // Percentages, set in the level data (MeteorsSpawner: 100, 60, 35). Small always passes,
  // so a level draw never falls through for want of luck; Medium and Large pass less often
  // because they take two and three hits: once all sizes are open, Small, Medium and Large
  // come about 5 : 3 : 2.
  float smallMeteorChance = 0;
  float mediumMeteorChance = 0;
  float largeMeteorChance = 0;
  // Percentages for meteors whose kind and size may be solid by now, set in the level data
  // (25, 20, 15). A solid meteor can only be broken by throwing others at it, so at most
  // one in four eligible meteors is, and fewer of the bigger ones that need more hits;
  // the per-batch solid limit keeps the rest in check.
  float smallSolidChance = 0;
  float mediumSolidChance = 0;
  float largeSolidChance = 0;
  float explosionTypeResetChance = 25;
  // Copies of each kind made before the first batch: the most the level has at once, so
  // that its peaks make no new ones.
  int normalPoolSize = 0;
  int ricochetPoolSize = 0;
  int explosionPoolSize = 0;
  int teleportationPoolSize = 0;
  // Break effects of the current skin kept ready for each kind, likewise.
  int piecesPoolSize = 0;
  // Explosions an exploding kind leaves, kept ready likewise: one blast can set off more.
  int explosionEffectPoolSize = 0;

  // Set-up: the spawn band, the first wave and its unlock, the stored language.
  void OnCreate() override;
  // Shows the wave display, fills the pools and starts spawning; the first batch leaves at
  // once.
  void OnStart() override;
  // The wave clock: at most one wave per frame.
  void OnFrame() override;

  static void Describe(TypeBuilder<MeteorsManager>& type);

 private:
  void FillPools();
  void UpdateUnlockedTypes();
  void UpdateWaveText();
  void UpdateDifficultyParameters();
  void UpdateAmountPerWave();
  void UpdateMeteorsSpeed();
  void UpdateMeteorTypesSpawnedLimits();

  Routine SpawnMeteors();
  void SpawnMeteor();
  const Template* GetMeteorType();
  bool IsTypeReachedLimit(const Template* meteorType) const;
  void UpdateMeteorTypeLimitCounter(const Template* meteorType);
  int GetMeteorLevel(const Template* meteorType);
  int GetRandomLevelRange(const Template* meteorType) const;
  bool GetMeteorSolidity(const Template* meteorType, int levelIndex);
  bool GetPossibilityToBeSolid(const Template* meteorType, int levelIndex) const;
  float GetRandomPositionX();
  bool IsTooClose(float xPosition, float minimumDistance) const;
  void ResetWaveLimiters();
  float ProbabilityOfLevel(int levelIndex) const;
  float ProbabilityOfSolidity(int levelIndex) const;

  int Wave() const { return currentWave->IntegerValue(); }

  static constexpr int numberOfRandomChances = 10;
  static constexpr int maxRandomPositionTrials = 10;
  static constexpr float xDistanceBetweenMeteors = 0.6f;

  std::string currentLanguage;
  Ref<Text> levelWaveText;
  std::vector<const Template*> unlockedMeteorTypes;
  // Unrounded, as drawn: later draws of the batch keep their distance from these.
  std::vector<float> spawnedPositions;
  int currentSolidSpawned = 0;
  int currentExplosionsSpawned = 0;
  int currentTeleportaionSpawned = 0;
  float nextWaveTime = 0;
  float xSpawnMin = 0;
  float xSpawnMax = 0;
};

}  // namespace meteors
