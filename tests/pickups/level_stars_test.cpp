/*
 * Opens the level scene and checks its star spawner together with the TotalStars asset. One test
 * reads the spawner's settings and star kinds; the other gives a reward and opens the level again,
 * to tell the count that restarts from the total that lasts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/integer_variable.h"
#include "pickups/stars_manager.h"
#include "platform/render/camera.h"
#include "progress/game_information.h"
#include "screens/screens_world.h"

namespace meteors {
namespace {

// The level scene as the game loads it, its star spawner and the shared total.
class LevelStarsTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Open("Level"); }

  testing::ScreensWorld world;
};

TEST_F(LevelStarsTest, TheLevelDropsTheThreeStarKindsIntoTheSavedTotal) {
  const StarsManager& manager = StarsManager::Instance(world.engine.GetWorld());
  // Compared by address, since rewards must reach the library's shared asset and not a copy.
  EXPECT_EQ(manager.totalStars, &world.library.GetAsset("TotalStars"));
  // A set ignores order and repeated entries, but a missing or additional kind fails.
  std::set<std::string> tags;
  for (const Ref<StarData>& star : manager.stars) tags.emplace(star->Object().TagName());
  EXPECT_EQ(tags, (std::set<std::string>{"YellowStar", "GreenStar", "BlueStar"}));
  ASSERT_TRUE(manager.starsSpawnPosition);
  EXPECT_GT(manager.starsSpawnPosition->GetTransform().Position().y,
            Camera::MainView(world.engine.GetWorld()).ViewportToWorldPoint({0, 1, 0}).y)
      << "stars come in from above the view";
  EXPECT_LT(manager.minSpawnTime, manager.maxSpawnTime);
}

TEST_F(LevelStarsTest, ANewLevelStartsItsCountAtZeroAndKeepsTheTotal) {
  auto& total = static_cast<IntegerVariable&>(world.library.GetAsset("TotalStars"));
  // The checks are relative to this value, so the test doesn't depend on the total starting at
  // zero.
  const int before = total.IntegerValue();
  StarsManager::Instance(world.engine.GetWorld()).SetPlayerReward(3);
  ASSERT_EQ(StarsManager::Instance(world.engine.GetWorld()).GetLevelCollectedStars(), 3);

  world.Open("Level");

  // The manager is looked up again after the reopening instead of keeping a reference from the
  // earlier level.
  EXPECT_EQ(StarsManager::Instance(world.engine.GetWorld()).GetLevelCollectedStars(), 0);
  EXPECT_EQ(total.IntegerValue(), before + 3);
  EXPECT_EQ(world.store.GetInt(GameInformation::kStarsKey), before + 3);
}

}  // namespace
}  // namespace meteors
