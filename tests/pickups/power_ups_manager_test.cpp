/*
 * Checks how PowerUpsManager spreads its spawns over many attempts, and which objects collect a
 * shield pickup. The spawning tests fix the wait between attempts and use pickups that stay
 * active, so the active objects record everything spawned so far. The collecting test builds a
 * shield, a manager pointing to it and a pickup from the game's templates, puts a meteor on the
 * pickup and looks at what was switched on or off. Both parts advance the engine through
 * StarWorld, so results are read only after frames have run.
 */
#include "pickups/power_ups_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_names.h"
#include "core/recycle_game_object.h"
#include "meteors/meteor_data.h"
#include "pickups/power_up_movement_controller.h"
#include "pickups/shield_controller.h"
#include "pickups/star_world.h"
#include "platform/scene/template.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using testing::StarWorld;

// One attempt a second, so a run of N seconds makes N attempts.
constexpr float kAttemptSeconds = 1;
// The cycle test asks for more than three full cycles of two, so at least eight of these attempts
// must spawn; the others may be lost on spent entries.
constexpr int kAttempts = 60;

// A poolable pickup that stays where it is spawned, so every spawn can be read afterwards.
std::unique_ptr<Template> StillPickup(const std::string& name) {
  auto root = std::make_unique<GameObject>(name);
  root->AddComponent<RecycleGameObject>();
  return std::make_unique<Template>(std::move(root));
}

class PowerUpsManagerTest : public ::testing::Test {
 protected:
  // The object is inactive while the component is added and its fields are set, so the manager
  // starts with its list, times and position in place. Equal minimum and maximum times leave no
  // randomness in the wait.
  PowerUpsManager& AddSpawner(std::vector<PowerUp> entries) {
    GameObject& object = world.engine.GetWorld().CreateObject("Power Ups Manager");
    object.SetActive(false);
    PowerUpsManager* manager = object.AddComponent<PowerUpsManager>();
    manager->minSpawnTime = kAttemptSeconds;
    manager->maxSpawnTime = kAttemptSeconds;
    manager->powerupsSpawnPosition = world.marker;
    manager->powerUps = std::move(entries);
    object.SetActive(true);
    return *manager;
  }
  // The names of the pickups in play.
  std::vector<std::string> Spawned() {
    std::vector<std::string> names;
    for (const RecycleGameObject* pickup : world.Active<RecycleGameObject>()) {
      names.push_back(pickup->Object().Name());
    }
    return names;
  }

  StarWorld world;
  std::unique_ptr<Template> a = StillPickup("A");
  std::unique_ptr<Template> b = StillPickup("B");
  std::unique_ptr<Template> never = StillPickup("Never");
};

// Follows the manager one attempt at a time, telling from the growth of the active pickups whether
// the attempt spawned and which entry it used.
TEST_F(PowerUpsManagerTest, TwoEntriesSpawnInCyclesEachOncePerCycleRenewedByTheLastSpawn) {
  PowerUpsManager& manager = AddSpawner({{a.get(), 100}, {b.get(), 100}});
  int spawned = 0;
  int spawnedA = 0;
  std::vector<int> cycle;  // entry indices of the current cycle
  int cycles = 0;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // A copy, since the attempt changes the canSpawn flags in place and a pick without a spawn
    // must leave them as they were.
    const std::vector<PowerUp> before = manager.powerUps;
    world.RunGameSeconds(kAttemptSeconds);
    const auto now = static_cast<int>(world.Active<RecycleGameObject>().size());
    if (now == spawned) {
      EXPECT_EQ(manager.powerUps[0].canSpawn, before[0].canSpawn) << "a spent pick changes nothing";
      EXPECT_EQ(manager.powerUps[1].canSpawn, before[1].canSpawn);
      continue;
    }
    ASSERT_EQ(now, spawned + 1) << "at most one pickup an attempt";
    spawned = now;
    const auto nowA = static_cast<int>(std::ranges::count(Spawned(), std::string("A")));
    // Exactly one pickup was added, so if the count of A has not grown, it was B. Spawns A, B give
    // the cycle {0, 1}.
    cycle.push_back(nowA > spawnedA ? 0 : 1);
    spawnedA = nowA;
    if (cycle.size() == 2) {
      EXPECT_NE(cycle[0], cycle[1]) << "each entry once in a cycle";
      EXPECT_TRUE(manager.powerUps[0].canSpawn && manager.powerUps[1].canSpawn)
          << "the attempt that spawns the last entry renews the cycle";
      // flagCount goes 0, 1 and back to 0 within a cycle: it is 1 after the first spawn, and the
      // second resets it along with both flags.
      EXPECT_EQ(manager.flagCount, 0);
      cycle.clear();
      ++cycles;
    } else {
      EXPECT_FALSE(manager.powerUps[static_cast<std::size_t>(cycle[0])].canSpawn);
      EXPECT_EQ(manager.flagCount, 1);
    }
  }
  EXPECT_GT(cycles, 3);
  EXPECT_LT(spawned, kAttempts) << "some attempts pick a spent entry";
}

TEST_F(PowerUpsManagerTest, AnEntryThatNeverSpawnsEndsSpawningOnceTheOthersHaveSpawnedOnce) {
  PowerUpsManager& manager = AddSpawner({{a.get(), 100}, {never.get(), 0}, {b.get(), 100}});
  // Runs for 60.5 seconds, so the end falls halfway between two attempts and rounding can't add or
  // lose one.
  world.RunGameSeconds(kAttempts + kAttemptSeconds / 2);

  std::vector<std::string> spawned = Spawned();
  std::sort(spawned.begin(), spawned.end());
  EXPECT_EQ(spawned, (std::vector<std::string>{"A", "B"}));
  // Two of the three entries are spent. The entry of chance 0 keeps the count from reaching three,
  // so A and B are not renewed.
  EXPECT_EQ(manager.flagCount, 2);
  EXPECT_EQ(world.engine.GetScheduler().PendingCount(), 1u) << "the attempts go on, empty";
}

TEST_F(PowerUpsManagerTest, WithAnEmptyListNoRoutineRunsAndNothingSpawns) {
  AddSpawner({});
  world.RunGameSeconds(10);
  EXPECT_EQ(world.engine.GetScheduler().PendingCount(), 0u);
  EXPECT_TRUE(Spawned().empty());
}

constexpr Vec3 kPickupAt{1, 2, 0};

// What enters a shield pickup's trigger area, put right on it.
struct EntryCase {
  const char* name;
  std::function<void(GameObject& meteor)> prepare;
  bool collects;
};

class PowerUpsColliderControllerTest : public ::testing::TestWithParam<EntryCase> {};

// The shield starts inactive, so finding it active afterwards can only come from the collected
// pickup.
TEST_P(PowerUpsColliderControllerTest, OnlyAThrownMeteorCollectsAPickupAndSwitchesTheShieldOn) {
  StarWorld world;
  GameObject& shield = world.engine.GetWorld().CreateObject("Shield");
  shield.SetActive(false);
  shield.AddComponent<ShieldController>();
  GameObject& managerObject = world.engine.GetWorld().CreateObject("Power Ups Manager");
  managerObject.AddComponent<PowerUpsManager>()->shield = &shield;
  GameObject& pickup = GamePoolObjectUtility::Instantiate(
      world.engine.GetWorld(), &world.library.GetTemplate("Shield"), kPickupAt, 0);
  // Without speed the pickup stays at kPickupAt, where the meteor is about to appear.
  pickup.GetComponent<PowerUpMovementController>()->speed = 0;
  world.RunFrame();

  GameObject& meteor = GamePoolObjectUtility::Instantiate(
      world.engine.GetWorld(), &world.library.GetTemplate("NormalMeteor"), kPickupAt, 0);
  meteor.GetComponent<MeteorData>()->InitializeMeteor(MeteorData::MeteorLevel::Small, 0, false);
  // Runs after InitializeMeteor, so the layer or tag of the case is the last one set before the
  // physics steps.
  GetParam().prepare(meteor);
  world.RunFrames(2);

  const bool collects = GetParam().collects;
  EXPECT_EQ(pickup.ActiveSelf(), !collects);
  EXPECT_EQ(shield.ActiveSelf(), collects);
  EXPECT_EQ(world.player->PlayCount(), collects ? 1 : 0);
  if (collects) {
    EXPECT_EQ(world.player->LastClipName(), "power_up");
  }
}

// The black hole's centre is expected to collect nothing here, though it does collect stars.
INSTANTIATE_TEST_SUITE_P(
    Entering, PowerUpsColliderControllerTest,
    ::testing::Values(
        EntryCase{"ThrownMeteor",
                  [](GameObject& meteor) { meteor.SetLayer(GameLayers::kThrownMeteor); }, true},
        EntryCase{"HeldMeteor", [](GameObject&) {}, false},
        EntryCase{"BlackHoleCentre",
                  [](GameObject& meteor) { meteor.SetTag(GameTags::kBlackHoleCenter); }, false}),
    CaseName());

}  // namespace
}  // namespace meteors
