/*
 * Runs the level's waves and releases the meteors. OnCreate sets the wave to 1 and unlocks the
 * first kind, OnStart fills the pools and starts the spawn routine, and OnFrame then raises the
 * wave, which adds the table steps below to the amount, speed and limit fields. The routine reads
 * those fields at each batch, so a new wave shows from the next batch on. Within a batch each
 * meteor's kind is drawn first, because its size depends on the kind and its solidity on both. The
 * batch counters and used positions are cleared after the last meteor.
 */
#include "meteors/meteors_manager.h"

#include <string>

#include "core/game_names.h"
#include "core/game_pool_object_utility.h"
#include "core/spawn_band.h"
#include "meteors/explosion_meteor_controller.h"
#include "meteors/meteor_data.h"
#include "meteors/meteor_shape_controller.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/math/random.h"
#include "platform/math/rounding.h"
#include "platform/scene/world.h"
#include "platform/services/localization.h"
#include "platform/services/platform_services.h"
#include "platform/storage/settings_store.h"
#include "platform/time/clock.h"
#include "progress/game_information.h"

namespace meteors {

namespace {

const TypeRegistration<MeteorsManager> registration;

constexpr std::string_view kWaveValueChild = "WaveValue";
constexpr float kPercent = 100;

// The wave at which each entry of meteorTypes is unlocked.
constexpr std::array<int, 4> kUnlockWaves{1, 4, 7, 12};

// What is added to the two ends of the batch size on reaching a wave; the additions pile up.
struct AmountStep {
  int wave;
  int addMin;
  int addMax;
};
// Starting from 2 to 3 meteors, a batch grows to 3 to 4 at wave 3, 3 to 5 at wave 5, 4 to 6 at
// wave 8, 5 to 8 at wave 15 and 5 to 13 at wave 25.
constexpr AmountStep kAmountSteps[] = {{3, 1, 1}, {5, 0, 1}, {8, 1, 1}, {15, 1, 2}, {25, 0, 5}};

struct SpeedStep {
  int wave;
  float addMin;
  float addMax;
};
// Starting from 1 to 1.5, the speeds reach 1.3 to 1.8 by wave 5, 1.8 to 2.1 by wave 14 and 2 to
// 2.6 at wave 20. After a change here, check that the minimum still stays below the maximum at
// every step.
constexpr SpeedStep kSpeedSteps[] = {{3, 0, 0.3f},  {4, 0.2f, 0},  {5, 0.1f, 0},    {10, 0.2f, 0},
                                     {12, 0, 0.3f}, {14, 0.3f, 0}, {20, 0.2f, 0.5f}};

struct LimitStep {
  int wave;
  int addSolid;
  int addTeleporters;
};
// Starting from 1, the solid limit becomes 2 at wave 8 and 3 at wave 15; the teleporter limit
// becomes 2 at wave 25.
constexpr LimitStep kLimitSteps[] = {{8, 1, 0}, {15, 1, 0}, {25, 0, 1}};

// From which wave a kind may come in two sizes (Small, Medium) and in all three.
struct LevelRangeRule {
  const ProjectTag* tag;
  int twoLevelsFrom;
  int threeLevelsFrom;
};
// A kind comes in Small alone until its first threshold: normal meteors in wave 1, Small or Medium
// in waves 2 to 5, all three from wave 6.
constexpr LevelRangeRule kLevelRanges[] = {{&GameTags::kNormalMeteor, 2, 6},
                                           {&GameTags::kRicochetMeteor, 8, 16},
                                           {&GameTags::kExplosionMeteor, 15, 20},
                                           {&GameTags::kTeleportationMeteor, 18, 21}};

// From which wave a kind may be solid, by size level.
struct SolidityRule {
  const ProjectTag* tag;
  std::array<int, 3> solidFrom;
};
// The three waves stand for Small, Medium and Large: a normal meteor may be solid from wave 3 when
// Small, 5 when Medium and 11 when Large.
constexpr SolidityRule kSolidityRules[] = {{&GameTags::kNormalMeteor, {3, 5, 11}},
                                           {&GameTags::kRicochetMeteor, {9, 14, 19}},
                                           {&GameTags::kExplosionMeteor, {10, 17, 23}},
                                           {&GameTags::kTeleportationMeteor, {13, 22, 24}}};

// An empty entry is of no kind, so it matches no rule and no limit.
bool IsKind(const Template* meteorType, const ProjectTag& kind) {
  return meteorType && meteorType->Root().CompareTag(kind);
}

// Gives the first rule whose tag fits, as a pointer into the constant table, or null for a kind
// without one, which callers must check.
template <class Rule, std::size_t N>
const Rule* RuleFor(const Rule (&rules)[N], const Template* meteorType) {
  for (const Rule& rule : rules) {
    if (IsKind(meteorType, *rule.tag)) return &rule;
  }
  return nullptr;
}

}  // namespace

void MeteorsManager::Describe(TypeBuilder<MeteorsManager>& type) {
  // Finds the game information, which cannot work made on demand.
  type.NeedsInScene<GameInformation>();
  // The pool sizes must not be negative: FillPools casts some of them to an unsigned type, where
  // -1 would become a huge count.
  type.Field<&MeteorsManager::currentWave>("currentWave")
      .Required()
      .Field<&MeteorsManager::meteorTypes>("meteorTypes")
      .Required()
      .TargetRequires<MeteorData>()
      // Both may stay unset (no wave shown); a set one is read through its named child.
      .Field<&MeteorsManager::arabicWaveHolder>("arabicWaveHolder")
      .TargetChildRequires<Text>(std::string(kWaveValueChild))
      .Field<&MeteorsManager::englishWaveHolder>("englishWaveHolder")
      .TargetChildRequires<Text>(std::string(kWaveValueChild))
      .Field<&MeteorsManager::amountPerWaveMin>("amountPerWaveMin")
      .Within(0, 100)
      .Field<&MeteorsManager::amountPerWaveMax>("amountPerWaveMax")
      .Within(0, 100)
      .Field<&MeteorsManager::limitOfSolidPerSpawn>("limitOfSolidPerSpawn")
      .Within(-DataLimits::kAmount, DataLimits::kAmount)
      .Field<&MeteorsManager::limitOfExplodersPerSpawn>("limitOfExplodersPerSpawn")
      .Within(-DataLimits::kAmount, DataLimits::kAmount)
      .Field<&MeteorsManager::limitOfTeleportersPerSpawn>("limitOfTeleportersPerSpawn")
      .Within(-DataLimits::kAmount, DataLimits::kAmount)
      .Field<&MeteorsManager::waveTimeInterval>("waveTimeInterval")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&MeteorsManager::meteorSpawnInterval>("meteorSpawnInterval")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&MeteorsManager::ySpawningPosition>("ySpawningPosition")
      .Required()
      .Field<&MeteorsManager::xSpawnOffset>("xSpawnOffset")
      .Within(-DataLimits::kWorldExtent, DataLimits::kWorldExtent)
      .Field<&MeteorsManager::minMeteorSpeed>("minMeteorSpeed")
      .Within(-DataLimits::kSpeed, DataLimits::kSpeed)
      .Field<&MeteorsManager::maxMeteorSpeed>("maxMeteorSpeed")
      .Within(-DataLimits::kSpeed, DataLimits::kSpeed)
      .Field<&MeteorsManager::smallMeteorChance>("smallMeteorChance")
      .Within(-DataLimits::kChance, DataLimits::kChance)
      .Field<&MeteorsManager::mediumMeteorChance>("mediumMeteorChance")
      .Within(-DataLimits::kChance, DataLimits::kChance)
      .Field<&MeteorsManager::largeMeteorChance>("largeMeteorChance")
      .Within(-DataLimits::kChance, DataLimits::kChance)
      .Field<&MeteorsManager::smallSolidChance>("smallSolidChance")
      .Within(-DataLimits::kChance, DataLimits::kChance)
      .Field<&MeteorsManager::mediumSolidChance>("mediumSolidChance")
      .Within(-DataLimits::kChance, DataLimits::kChance)
      .Field<&MeteorsManager::largeSolidChance>("largeSolidChance")
      .Within(-DataLimits::kChance, DataLimits::kChance)
      .Field<&MeteorsManager::explosionTypeResetChance>("explosionTypeResetChance")
      .Within(-DataLimits::kChance, DataLimits::kChance)
      .Field<&MeteorsManager::normalPoolSize>("normalPoolSize")
      .Within(0, GamePoolObjectUtility::kMostCopiesFilled)
      .Field<&MeteorsManager::ricochetPoolSize>("ricochetPoolSize")
      .Within(0, GamePoolObjectUtility::kMostCopiesFilled)
      .Field<&MeteorsManager::explosionPoolSize>("explosionPoolSize")
      .Within(0, GamePoolObjectUtility::kMostCopiesFilled)
      .Field<&MeteorsManager::teleportationPoolSize>("teleportationPoolSize")
      .Within(0, GamePoolObjectUtility::kMostCopiesFilled)
      .Field<&MeteorsManager::piecesPoolSize>("piecesPoolSize")
      .Within(0, GamePoolObjectUtility::kMostCopiesFilled)
      .Field<&MeteorsManager::explosionEffectPoolSize>("explosionEffectPoolSize")
      .Within(0, GamePoolObjectUtility::kMostCopiesFilled);
}

void MeteorsManager::OnCreate() {
  Singleton::OnCreate();
  const SpawnBand band = SpawnBand::OfMainView(GetWorld(), xSpawnOffset);
  xSpawnMin = band.min;
  xSpawnMax = band.max;
  // The first wave thus lasts one full interval of level time.
  nextWaveTime = waveTimeInterval;
  // Must come before UpdateUnlockedTypes, which reads the wave: the variable is shared, and
  // another value left in it would unlock the wrong kind or none.
  currentWave->SetIntegerValue(1);
  currentLanguage = GetServices().GetSettings().GetString(Localization::kLanguageKey);
  UpdateUnlockedTypes();
}

void MeteorsManager::OnStart() {
  // Any stored language other than English, an empty one included, selects the Arabic display.
  const Ref<GameObject>& holder =
      currentLanguage == Localization::kEnglish ? englishWaveHolder : arabicWaveHolder;
  if (holder) {
    holder->SetActive(true);
    levelWaveText = holder->FindChild(kWaveValueChild)->GetComponent<Text>();
  }
  UpdateWaveText();
  // The pools are filled before the routine starts, so that the first batch already finds its
  // copies made.
  FillPools();
  StartRoutine(SpawnMeteors());
}

void MeteorsManager::FillPools() {
  World& world = GetWorld();
  // Same order as meteorTypes, as the loop below pairs the two by index.
  const std::array<int, 4> poolSizes{normalPoolSize, ricochetPoolSize, explosionPoolSize,
                                     teleportationPoolSize};
  for (std::size_t i = 0; i < meteorTypes.size(); ++i)
    GamePoolObjectUtility::Fill(world, meteorTypes[i], poolSizes[i]);
  const std::string skin = GameInformation::Instance(world).LoadCurrentMeteor();
  // The effects are found by looking into the templates themselves, before any meteor has broken.
  // Only the current skin's pieces are readied, from the normal and the solid list alike; a skin
  // without pieces is passed over.
  for (const Template* type : meteorTypes) {
    const auto* exploder = type->Root().GetComponentInChildren<ExplosionMeteorController>(true);
    if (exploder) {
      world.KeepCopiesReady(*exploder->explosionEffect,
                            static_cast<std::size_t>(explosionEffectPoolSize));
    }
    const auto* shape = type->Root().GetComponentInChildren<MeteorShapeController>(true);
    if (!shape) continue;
    for (const auto* skins : {&shape->meteorNormalSprites, &shape->meteorSolidSprites}) {
      for (const MeteorShapeController::MeteorSprite& sprite : *skins) {
        if (sprite.name == skin && sprite.pieces)
          world.KeepCopiesReady(*sprite.pieces, static_cast<std::size_t>(piecesPoolSize));
      }
    }
  }
}

void MeteorsManager::OnFrame() {
  // The comparison is strict, so a frame at exactly the due time still waits.
  if (GetClock().LevelTime() <= nextWaveTime) return;
  // The wave goes up first, because each call below reads the new value.
  currentWave->AddValue(1);
  // Counted from the due time, not from now, so late frames add no drift: with an interval of 10,
  // a frame at 10.02 starts wave 2 and the next is still due at 20. After a long frame the missed
  // waves follow one per frame.
  nextWaveTime += waveTimeInterval;
  UpdateWaveText();
  UpdateUnlockedTypes();
  UpdateDifficultyParameters();
}

// Tests for equality, so it must run exactly once per wave: a skipped wave would leave its kind
// locked, and a second call would list the kind twice and double its share of the draws.
void MeteorsManager::UpdateUnlockedTypes() {
  for (std::size_t i = 0; i < kUnlockWaves.size(); ++i) {
    if (Wave() == kUnlockWaves[i]) unlockedMeteorTypes.push_back(meteorTypes[i]);
  }
}

void MeteorsManager::UpdateWaveText() {
  if (levelWaveText) levelWaveText->SetText(std::to_string(Wave()));
}

void MeteorsManager::UpdateDifficultyParameters() {
  UpdateAmountPerWave();
  UpdateMeteorsSpeed();
  UpdateMeteorTypesSpawnedLimits();
}

// Like the two methods after it, adds its step only when the wave equals the step's, so a second
// call in the same wave would add it again.
void MeteorsManager::UpdateAmountPerWave() {
  for (const AmountStep& step : kAmountSteps) {
    if (Wave() != step.wave) continue;
    amountPerWaveMin += step.addMin;
    amountPerWaveMax += step.addMax;
  }
}

void MeteorsManager::UpdateMeteorsSpeed() {
  for (const SpeedStep& step : kSpeedSteps) {
    if (Wave() != step.wave) continue;
    minMeteorSpeed += step.addMin;
    maxMeteorSpeed += step.addMax;
  }
}

void MeteorsManager::UpdateMeteorTypesSpawnedLimits() {
  for (const LimitStep& step : kLimitSteps) {
    if (Wave() != step.wave) continue;
    limitOfSolidPerSpawn += step.addSolid;
    limitOfTeleportersPerSpawn += step.addTeleporters;
  }
}

Routine MeteorsManager::SpawnMeteors() {
  for (;;) {
    // The upper end of an integer range is excluded, hence the + 1: 2 to 3 meteors is drawn as
    // Range(2, 4).
    const int amount = GetRandom().Range(amountPerWaveMin, amountPerWaveMax + 1);
    for (int i = 0; i < amount; ++i) SpawnMeteor();
    // Cleared between batches and before the wait, so the limits and the spacing start fresh for
    // the next one.
    ResetWaveLimiters();
    co_await WaitForSeconds(meteorSpawnInterval);
  }
}

// Draws everything about one meteor, then takes a copy from the pool and initializes it with this
// life's level, speed and solidity. The draws also update the batch counters and positions, so
// each call must lead to one spawned meteor.
void MeteorsManager::SpawnMeteor() {
  const Template* meteorType = GetMeteorType();
  const int level = GetMeteorLevel(meteorType);
  const bool isSolid = GetMeteorSolidity(meteorType, level);
  const float x = GetRandomPositionX();
  const float speed = GetRandom().Range(minMeteorSpeed, maxMeteorSpeed);
  const float y = ySpawningPosition->GetTransform().Position().y;
  GameObject& meteor = GamePoolObjectUtility::Instantiate(GetWorld(), meteorType, {x, y, 0}, 0);
  meteor.GetComponent<MeteorData>()->InitializeMeteor(static_cast<MeteorData::MeteorLevel>(level),
                                                      speed, isSolid);
}

// Draws evenly among the unlocked kinds and draws again while the pick is at its limit, so the
// share of a barred kind is split evenly among the others: with four kinds unlocked and exploders
// barred, each of the rest comes one time in three. The loop can end because the normal kind,
// unlocked at wave 1, has no limit.
const Template* MeteorsManager::GetMeteorType() {
  const int count = static_cast<int>(unlockedMeteorTypes.size());
  const Template* pick = unlockedMeteorTypes[GetRandom().Range(0, count)];
  while (IsTypeReachedLimit(pick)) pick = unlockedMeteorTypes[GetRandom().Range(0, count)];
  UpdateMeteorTypeLimitCounter(pick);
  return pick;
}

// Only exploders and teleporters are limited; a limit of 0 or less bars the kind altogether.
bool MeteorsManager::IsTypeReachedLimit(const Template* meteorType) const {
  if (IsKind(meteorType, GameTags::kExplosionMeteor)) {
    return currentExplosionsSpawned >= limitOfExplodersPerSpawn;
  }
  if (IsKind(meteorType, GameTags::kTeleportationMeteor)) {
    return currentTeleportaionSpawned >= limitOfTeleportersPerSpawn;
  }
  return false;
}

// Counts the kind as soon as it is picked, so the next draw of the same batch already sees it.
void MeteorsManager::UpdateMeteorTypeLimitCounter(const Template* meteorType) {
  if (IsKind(meteorType, GameTags::kExplosionMeteor)) ++currentExplosionsSpawned;
  if (IsKind(meteorType, GameTags::kTeleportationMeteor)) ++currentTeleportaionSpawned;
}

// Draws a level evenly and keeps it if its chance passes, else draws both again, up to ten times,
// then settles for Small. With chances of 100 and 60, a draw of 0.7 makes 70: Small is kept,
// Medium is not. Over two levels this gives Small about 62 times in a hundred and Medium about 38.
int MeteorsManager::GetMeteorLevel(const Template* meteorType) {
  const int range = GetRandomLevelRange(meteorType);
  for (int i = 0; i < numberOfRandomChances; ++i) {
    const float draw = GetRandom().Value01();
    const int level = GetRandom().Range(0, range);
    if (ProbabilityOfLevel(level) >= draw * kPercent) return level;
  }
  return static_cast<int>(MeteorData::MeteorLevel::Small);
}

// The result is the number of levels open, used as the excluded upper end of the draw: 2 means
// level 0 or 1. The later threshold is tested first, as a wave past it is past the earlier one
// too.
int MeteorsManager::GetRandomLevelRange(const Template* meteorType) const {
  const LevelRangeRule* rule = RuleFor(kLevelRanges, meteorType);
  if (!rule) return 0;
  if (Wave() >= rule->threeLevelsFrom) return 3;
  if (Wave() >= rule->twoLevelsFrom) return 2;
  return 1;
}

// Three gates in turn: the batch limit, the wave rule and the chance. The counter goes up only
// when all three pass, so a failed draw uses up none of the limit. With a chance of 25, a draw of
// 0.2 makes 20 and the meteor is solid; 0.3 makes 30 and it is not.
bool MeteorsManager::GetMeteorSolidity(const Template* meteorType, int levelIndex) {
  if (currentSolidSpawned >= limitOfSolidPerSpawn) return false;
  if (!GetPossibilityToBeSolid(meteorType, levelIndex)) return false;
  if (ProbabilityOfSolidity(levelIndex) < GetRandom().Value01() * kPercent) return false;
  ++currentSolidSpawned;
  return true;
}

bool MeteorsManager::GetPossibilityToBeSolid(const Template* meteorType, int levelIndex) const {
  const SolidityRule* rule = RuleFor(kSolidityRules, meteorType);
  // The level is checked before it is used as an index; an unknown kind or level is simply never
  // solid.
  if (!rule || levelIndex < 0 || levelIndex >= static_cast<int>(rule->solidFrom.size())) {
    return false;
  }
  return Wave() >= rule->solidFrom[static_cast<std::size_t>(levelIndex)];
}

// Draws an x that keeps its distance from those already used in this batch, with at most eleven
// draws in all. A position taken for want of a better one is recorded too, so later meteors still
// avoid it.
float MeteorsManager::GetRandomPositionX() {
  float x = GetRandom().Range(xSpawnMin, xSpawnMax);
  // Past the last redraw a crowded band takes the position anyway.
  for (int redraws = 0; redraws < maxRandomPositionTrials && IsTooClose(x, xDistanceBetweenMeteors);
       ++redraws) {
    x = GetRandom().Range(xSpawnMin, xSpawnMax);
  }
  spawnedPositions.push_back(x);
  return RoundToHundredths(x);
}

bool MeteorsManager::IsTooClose(float xPosition, float minimumDistance) const {
  for (const float p : spawnedPositions) {
    // Both ends are open: with a distance of 0.6, a meteor at 1.0 rules out the positions between
    // 0.4 and 1.6.
    if (p - minimumDistance < xPosition && xPosition < p + minimumDistance) return true;
  }
  return false;
}

void MeteorsManager::ResetWaveLimiters() {
  currentTeleportaionSpawned = 0;
  currentSolidSpawned = 0;
  // The explosion counter carries over unless this draw resets it.
  if (explosionTypeResetChance > GetRandom().Value01() * kPercent) currentExplosionsSpawned = 0;
  spawnedPositions.clear();
}

// Levels 0, 1 and 2 are Small, Medium and Large, the same numbering that SpawnMeteor casts to
// MeteorLevel.
float MeteorsManager::ProbabilityOfLevel(int levelIndex) const {
  switch (levelIndex) {
    case 0:
      return smallMeteorChance;
    case 1:
      return mediumMeteorChance;
    case 2:
      return largeMeteorChance;
    default:
      return 0;
  }
}

// Uses the same level numbers, but its chance counts only after the wave rule has allowed the kind
// and size to be solid.
float MeteorsManager::ProbabilityOfSolidity(int levelIndex) const {
  switch (levelIndex) {
    case 0:
      return smallSolidChance;
    case 1:
      return mediumSolidChance;
    case 2:
      return largeSolidChance;
    default:
      return 0;
  }
}

}  // namespace meteors
