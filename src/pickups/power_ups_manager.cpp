/*
 * Spawns pickups from above at random times and starts their effects once they are collected. The
 * start works out the horizontal band, fills a pool for each entry and launches one endless
 * routine, which waits, picks an entry and tests its chance. Entries that have spawned sit out
 * until the whole list has had its turn. Collecting runs separately through ActivatePowerUp, which
 * needs only the effect objects and not the spawn list.
 */
#include "pickups/power_ups_manager.h"

#include "core/game_names.h"
#include "core/game_pool_object_utility.h"
#include "core/spawn_band.h"
#include "pickups/black_hole_controller.h"
#include "pickups/shield_controller.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/math/random.h"

namespace meteors {

namespace {

const TypeRegistration<PowerUpsManager> registration;

constexpr float kPercent = 100;

}  // namespace

void PowerUpsManager::Describe(TypeBuilder<PowerUpsManager>& type) {
  // May be empty: the manager then spawns nothing and only its pickups' effects work.
  type.Field<&PowerUpsManager::powerUps>("powerUps")
      .RequiredEntries()
      .Field<&PowerUpsManager::powerupsSpawnPosition>("powerupsSpawnPosition")
      .RequiredWith("powerUps")
      // Either may stay unset: its pickup then does nothing.
      .Field<&PowerUpsManager::blackHole>("blackHole")
      .TargetRequires<BlackHoleController>()
      .Field<&PowerUpsManager::shield>("shield")
      .TargetRequires<ShieldController>()
      .Field<&PowerUpsManager::minSpawnTime>("minSpawnTime")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&PowerUpsManager::maxSpawnTime>("maxSpawnTime")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&PowerUpsManager::xSpawnOffset>("xSpawnOffset")
      .Within(-DataLimits::kWorldExtent, DataLimits::kWorldExtent)
      .Field<&PowerUpsManager::powerUpPoolSize>("powerUpPoolSize")
      .Within(0, GamePoolObjectUtility::kMostCopiesFilled);
}

void PowerUpsManager::OnStart() {
  const SpawnBand band = SpawnBand::OfMainView(GetWorld(), xSpawnOffset);
  xSpawnMin = band.min;
  xSpawnMax = band.max;
  for (const PowerUp& entry : powerUps)
    GamePoolObjectUtility::Fill(GetWorld(), entry.powerUp, powerUpPoolSize);
  // An empty list must not start the routine, since each attempt indexes into the list.
  if (!powerUps.empty()) StartRoutine(SpawnPickUps(NextDelay()));
}

// An effect already running is extended, and one that is off is switched on. A tag that matches
// neither effect, or whose object is unset, does nothing.
void PowerUpsManager::ActivatePowerUp(int powerupTag) {
  if (powerupTag == GameTags::kShield.Id() && shield) {
    if (shield->ActiveInHierarchy()) {
      shield->GetComponent<ShieldController>()->AddMoreLifeSpan();
    } else {
      shield->SetActive(true);
    }
  } else if (powerupTag == GameTags::kBlackHole.Id() && blackHole) {
    if (blackHole->ActiveInHierarchy()) {
      blackHole->GetComponent<BlackHoleController>()->AddMoreLifeSpan();
    } else {
      // Activation runs the black hole's OnEnable, which gives it a full life, so no time is added
      // here.
      blackHole->SetActive(true);
    }
  }
}

Routine PowerUpsManager::SpawnPickUps(float delay) {
  for (;;) {
    // The wait comes first, so nothing spawns before the first delay is over.
    co_await WaitForSeconds(delay);
    const float x = GetRandom().Range(xSpawnMin, xSpawnMax);
    // Scaled to percent for the test below: a spawnChance of 30 wins against 0.25, which becomes
    // 25, and loses against 0.5, which becomes 50.
    const float r = GetRandom().Value01();
    // The upper end is left out, so the index stays within the list.
    const int i = GetRandom().Range(0, static_cast<int>(powerUps.size()));
    PowerUp& entry = powerUps[static_cast<std::size_t>(i)];
    // A spent or unlucky pick is final: there is no second pick in the same attempt.
    if (entry.canSpawn && entry.spawnChance > r * kPercent) {
      const Vec3 marker = powerupsSpawnPosition->GetTransform().Position();
      // Only x is random; height and depth come from the marker, read at each spawn so that a
      // moved marker counts.
      GamePoolObjectUtility::Instantiate(GetWorld(), entry.powerUp, {x, marker.y, marker.z}, 0);
      entry.canSpawn = false;
      ++flagCount;
    }
    ResetSpawnFlags();
    delay = NextDelay();
  }
}

void PowerUpsManager::ResetSpawnFlags() {
  // flagCount grows by one per spawn, and a spent entry cannot spawn again. With three entries,
  // the first two spawns leave the flags alone and the third makes all three available again.
  if (flagCount < static_cast<int>(powerUps.size())) return;
  for (PowerUp& entry : powerUps) entry.canSpawn = true;
  flagCount = 0;
}

float PowerUpsManager::NextDelay() { return GetRandom().Range(minSpawnTime, maxSpawnTime); }

}  // namespace meteors
