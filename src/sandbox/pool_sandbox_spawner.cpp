/*
 * Runs one endless routine that spawns meteors and, for each of them, a second one that waits out
 * its lifetime and gives it back. These waits overlap: at the default interval of 0.5 and lifetime
 * of 3 seconds, about six meteors are out at once.
 */
#include "sandbox/pool_sandbox_spawner.h"

#include "core/game_pool_object_utility.h"
#include "meteors/meteor_data.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/math/random.h"

namespace meteors {

namespace {

const TypeRegistration<PoolSandboxSpawner> registration;

// The drawn number is cast straight to MeteorLevel, so this bound must fit that enum's values.
constexpr int kLevelCount = 3;

}  // namespace

void PoolSandboxSpawner::Describe(TypeBuilder<PoolSandboxSpawner>& type) {
  type.Field<&PoolSandboxSpawner::meteorTemplate>("meteorTemplate")
      .Required()
      .Field<&PoolSandboxSpawner::spawnInterval>("spawnInterval")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&PoolSandboxSpawner::meteorLifetime>("meteorLifetime")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&PoolSandboxSpawner::spawnHalfWidth>("spawnHalfWidth")
      .Within(-DataLimits::kWorldExtent, DataLimits::kWorldExtent)
      .Field<&PoolSandboxSpawner::spawnHeight>("spawnHeight")
      .Within(-DataLimits::kWorldExtent, DataLimits::kWorldExtent)
      .Field<&PoolSandboxSpawner::meteorSpeed>("meteorSpeed")
      .Within(-DataLimits::kSpeed, DataLimits::kSpeed);
}

void PoolSandboxSpawner::OnStart() { StartRoutine(SpawnMeteors()); }

Routine PoolSandboxSpawner::SpawnMeteors() {
  Random& random = GetRandom();
  for (;;) {
    // Waiting comes first, so the first meteor appears one interval after the start.
    co_await WaitForSeconds(spawnInterval);
    const float x = random.Range(-spawnHalfWidth, spawnHalfWidth);
    GameObject& meteor =
        GamePoolObjectUtility::Instantiate(GetWorld(), meteorTemplate, {x, spawnHeight, 0}, 0);
    if (auto* data = meteor.GetComponent<MeteorData>()) {
      data->InitializeMeteor(static_cast<MeteorData::MeteorLevel>(random.Range(0, kLevelCount)),
                             meteorSpeed, false);
    }
    // Started rather than awaited: awaiting it would hold up the loop for the whole lifetime.
    StartRoutine(GiveBack(&meteor));
  }
}

// Taken by value, so the coroutine keeps its own Ref across the wait; it is tested afterwards
// because the meteor may be gone by then.
Routine PoolSandboxSpawner::GiveBack(Ref<GameObject> meteor) {
  co_await WaitForSeconds(meteorLifetime);
  if (meteor) GamePoolObjectUtility::Destroy(*meteor);
}

}  // namespace meteors
