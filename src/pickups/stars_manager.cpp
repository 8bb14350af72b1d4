#include "pickups/stars_manager.h"

#include "core/game_names.h"
#include "core/game_pool_object_utility.h"
#include "core/spawn_band.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/math/random.h"
#include "progress/game_information.h"

namespace meteors {

namespace {

const TypeRegistration<StarsManager> registration;

constexpr float kPercent = 100;

}  // namespace

void StarsManager::Describe(TypeBuilder<StarsManager>& type) {
  // Finds the game information, which cannot work made on demand.
  type.NeedsInScene<GameInformation>();
  type.Field<&StarsManager::totalStars>("totalStars")
      .Required()
      // May be empty: the manager then spawns nothing and only counts what is collected.
      // Each entry is a star template's root ("template:YellowStar"): it is copied from there.
      .Field<&StarsManager::stars>("stars")
      .RequiredEntries()
      .TargetsTemplateRoots()
      .Field<&StarsManager::starsSpawnPosition>("starsSpawnPosition")
      .RequiredWith("stars")
      .Field<&StarsManager::minSpawnTime>("minSpawnTime")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&StarsManager::maxSpawnTime>("maxSpawnTime")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&StarsManager::xSpawnOffset>("xSpawnOffset")
      .Within(-DataLimits::kWorldExtent, DataLimits::kWorldExtent)
      .Field<&StarsManager::starPoolSize>("starPoolSize")
      .Within(0, GamePoolObjectUtility::kMostCopiesFilled);
}

void StarsManager::OnStart() {
  levelCollectedStars = 0;
  const SpawnBand band = SpawnBand::OfMainView(GetWorld(), xSpawnOffset);
  xSpawnMin = band.min;
  xSpawnMax = band.max;
  for (const Ref<StarData>& star : stars) {
    GamePoolObjectUtility::Fill(GetWorld(), star->Object().SourceTemplate(), starPoolSize);
    if (star->explosion) GamePoolObjectUtility::Fill(GetWorld(), star->explosion, starPoolSize);
  }
  if (!stars.empty()) StartRoutine(SpawnStars(NextDelay()));
}

void StarsManager::SetPlayerReward(int rewardValue) {
  totalStars->AddValue(rewardValue);
  levelCollectedStars += rewardValue;
  // Only the balance is saved progress; a till of its own (the tutorial's) stores nothing.
  GameInformation& information = GameInformation::Instance(GetWorld());
  if (totalStars == information.totalStars) information.SaveTotalStars();
}

bool StarsManager::IsSpawned(float spawnChance, float r) { return spawnChance > r * kPercent; }

Routine StarsManager::SpawnStars(float delay) {
  for (;;) {
    co_await WaitForSeconds(delay);
    const float r = GetRandom().Value01();
    const int i = GetRandom().Range(0, static_cast<int>(stars.size()));
    const StarData& star = *stars[static_cast<std::size_t>(i)];
    // A miss is final: there is no second pick in the same attempt.
    if (IsSpawned(star.spawnChance, r)) SpawnStar(star);
    delay = NextDelay();
  }
}

void StarsManager::SpawnStar(const StarData& star) {
  // The blue star's path swings about the middle of the view, so it always starts there.
  const float x =
      star.Object().CompareTag(GameTags::kBlueStar) ? 0 : GetRandom().Range(xSpawnMin, xSpawnMax);
  const Vec3 marker = starsSpawnPosition->GetTransform().Position();
  GamePoolObjectUtility::Instantiate(GetWorld(), star.Object().SourceTemplate(),
                                     {x, marker.y, marker.z}, 0);
}

float StarsManager::NextDelay() { return GetRandom().Range(minSpawnTime, maxSpawnTime); }

}  // namespace meteors
