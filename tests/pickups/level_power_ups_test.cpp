#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/game_names.h"
#include "pickups/power_ups_manager.h"
#include "pickups/shield_controller.h"
#include "platform/render/camera.h"
#include "screens/screens_world.h"

namespace meteors {
namespace {

// The level scene as the game loads it: its power-up spawner and the shield it switches on.
TEST(LevelPowerUpsTest, TheLevelDropsShieldAndSuperMeteorPickupsAndHoldsTheShieldOff) {
  testing::ScreensWorld world;
  world.Open("Level");
  const PowerUpsManager& manager = PowerUpsManager::Instance();

  std::set<std::string> tags;
  for (const PowerUp& entry : manager.powerUps) {
    tags.emplace(entry.powerUp->Root().TagName());
    EXPECT_GT(entry.spawnChance, 0) << "an entry that never spawns would end the spawning";
    EXPECT_TRUE(entry.canSpawn);
  }
  EXPECT_EQ(tags, (std::set<std::string>{"Shield", "SuperMeteor"}));
  ASSERT_TRUE(manager.powerupsSpawnPosition);
  EXPECT_GT(manager.powerupsSpawnPosition->GetTransform().Position().y,
            Camera::MainView().ViewportToWorldPoint({0, 1, 0}).y)
      << "pickups come in from above the view";
  ASSERT_TRUE(manager.shield);
  EXPECT_FALSE(manager.shield->ActiveSelf()) << "off until a pickup switches it on";
  EXPECT_TRUE(manager.shield->CompareTag(GameTags::kShieldObject));
  EXPECT_NE(manager.shield->GetComponent<ShieldController>(), nullptr);
  EXPECT_LE(manager.minSpawnTime, manager.maxSpawnTime);
}

}  // namespace
}  // namespace meteors
