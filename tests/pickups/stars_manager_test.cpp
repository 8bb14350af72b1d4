/*
 * Checks StarsManager from picking a template to crediting a collected star. The spawning tests
 * run one attempt a second with stars that stay in play, then count and measure the active ones.
 * The chance rule is tested apart from the random draw, by giving IsSpawned fixed numbers. The
 * reward tests call SetPlayerReward directly and compare three places: the manager's level count,
 * the total variable it points to and the store, which follows only the saved balance.
 */
#include "pickups/stars_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/game_names.h"
#include "core/recycle_game_object.h"
#include "pickups/star_data.h"
#include "pickups/star_world.h"
#include "platform/scene/template.h"
#include "support/case_name.h"
#include "support/written_keys.h"

namespace meteors {
namespace {

using testing::StarWorld;

// One attempt a second, so a run of N seconds makes N attempts.
constexpr float kAttemptSeconds = 1;
// Large enough for the random tests to expect both templates to be picked and the positions to
// spread; a much smaller number would make them fail by chance.
constexpr int kAttempts = 40;

// A poolable star that stays where it is spawned, so every spawn can be read afterwards.
std::unique_ptr<Template> StillStar(const std::string& name, const ProjectTag& tag,
                                    float spawnChance) {
  auto root = std::make_unique<GameObject>(name);
  root->SetTag(tag);
  root->AddComponent<StarData>()->spawnChance = spawnChance;
  root->AddComponent<RecycleGameObject>();
  return std::make_unique<Template>(std::move(root));
}

class StarsManagerTest : public ::testing::Test {
 protected:
  // The fields are filled inside the callback, which AddManager runs while the object is still
  // inactive, so the manager starts with the whole list.
  StarsManager& AddSpawner(std::vector<const Template*> templates) {
    return world.AddManager([&](StarsManager& manager) {
      manager.minSpawnTime = kAttemptSeconds;
      manager.maxSpawnTime = kAttemptSeconds;
      for (const Template* source : templates) {
        // The list refers to the StarData on the template's own root, so the template must outlive
        // the spawning; the fixture owns it.
        manager.stars.emplace_back(source->Root().GetComponent<StarData>());
      }
    });
  }
  std::vector<StarData*> Spawned() { return world.Active<StarData>(); }

  StarWorld world;
  // Stands before the templates because members are initialised in order of declaration, and two
  // of them take this tag.
  ProjectTag yellowTag{"YellowStar"};
  std::unique_ptr<Template> sure = StillStar("Sure", yellowTag, 100);
  std::unique_ptr<Template> never = StillStar("Never", yellowTag, 0);
  std::unique_ptr<Template> blue = StillStar("Blue", GameTags::kBlueStar, 100);
};

TEST_F(StarsManagerTest, WithAnEmptyListNoStarIsEverSpawnedAndNoRoutineRuns) {
  StarsManager& manager = AddSpawner({});
  world.RunGameSeconds(kAttempts);

  EXPECT_TRUE(manager.stars.empty());
  EXPECT_EQ(world.engine.GetScheduler().PendingCount(), 0u);
  EXPECT_TRUE(Spawned().empty());
}

TEST_F(StarsManagerTest, ATemplateOfChance100SpawnsInEveryAttempt) {
  AddSpawner({sure.get()});
  // Runs for 40.5 seconds: the attempt at second 40 is inside, the one at 41 is not, so the count
  // is exactly 40.
  world.RunGameSeconds(kAttempts + kAttemptSeconds / 2);
  EXPECT_EQ(Spawned().size(), static_cast<std::size_t>(kAttempts));
}

// Half the picks should fall on the template of chance 0. Those attempts are lost, because the
// manager does not pick again, and so fewer than 40 stars appear.
TEST_F(StarsManagerTest, ATemplateOfChance0NeverSpawnsAndAnAttemptThatPicksItSpawnsNothing) {
  AddSpawner({never.get(), sure.get()});
  world.RunGameSeconds(kAttempts + kAttemptSeconds / 2);

  const std::vector<StarData*> spawned = Spawned();
  for (const StarData* star : spawned) EXPECT_EQ(star->spawnChance, 100);
  EXPECT_GT(spawned.size(), 0u);
  EXPECT_LT(spawned.size(), static_cast<std::size_t>(kAttempts)) << "no second pick";
  EXPECT_EQ(world.engine.GetScheduler().PendingCount(), 1u) << "the attempts go on";
}

// Both templates have chance 100, so each attempt leaves a star and the split between them shows
// the pick alone.
TEST_F(StarsManagerTest, TheBlueStarAlwaysStartsAtXZeroAndTheOthersAnywhereInTheBand) {
  StarsManager& manager = AddSpawner({sure.get(), blue.get()});
  world.RunGameSeconds(kAttempts + kAttemptSeconds / 2);

  // The band is the camera's view less an offset at either side. With a half width of 5 and an
  // offset of 1 it would run from -4 to 4.
  const float halfWidth = world.camera->View().HalfWidth();
  EXPECT_FLOAT_EQ(manager.xSpawnMin, -halfWidth + manager.xSpawnOffset);
  EXPECT_FLOAT_EQ(manager.xSpawnMax, halfWidth - manager.xSpawnOffset);
  int blues = 0;
  // The two start at the opposite ends, so the first star that isn't blue sets both. With no such
  // star the difference stays negative and the spread check fails.
  float lowest = manager.xSpawnMax;
  float highest = manager.xSpawnMin;
  ASSERT_EQ(Spawned().size(), static_cast<std::size_t>(kAttempts));
  for (const StarData* star : Spawned()) {
    const Vec3 at = star->GetTransform().Position();
    EXPECT_EQ(at.y, StarWorld::kMarker.y);
    EXPECT_EQ(at.z, StarWorld::kMarker.z);
    EXPECT_EQ(star->GetTransform().Rotation(), 0);
    if (star->Object().CompareTag(GameTags::kBlueStar)) {
      ++blues;
      EXPECT_EQ(at.x, 0) << "whatever the marker's x and the band";
      continue;
    }
    EXPECT_GE(at.x, manager.xSpawnMin);
    EXPECT_LE(at.x, manager.xSpawnMax);
    lowest = std::min(lowest, at.x);
    highest = std::max(highest, at.x);
  }
  EXPECT_GT(blues, 0);
  EXPECT_LT(blues, kAttempts) << "each attempt picks one template with equal odds";
  EXPECT_GT(highest - lowest, (manager.xSpawnMax - manager.xSpawnMin) / 2)
      << "spread over the band";
}

// spawnChance is in percent while r is a draw given as a fraction of 1.
struct ChanceCase {
  const char* name;
  float spawnChance;
  float r;
  bool spawned;
};

class StarsManagerChanceTest : public ::testing::TestWithParam<ChanceCase> {};

// A star passes when its chance is strictly greater than r times 100. A draw of 0.49 becomes 49
// and lets a chance of 50 through, while 0.5 becomes 50 and does not.
TEST_P(StarsManagerChanceTest, LetsAStarThroughOnlyWhenItsChanceIsAboveTheDrawInPercent) {
  EXPECT_EQ(StarsManager::IsSpawned(GetParam().spawnChance, GetParam().r), GetParam().spawned);
}

// Being strict, the comparison also refuses a chance of 0 at a draw of 0. A chance of 100 fails
// only when the draw reaches 1 exactly.
INSTANTIATE_TEST_SUITE_P(Draws, StarsManagerChanceTest,
                         ::testing::Values(ChanceCase{"Chance100DrawZero", 100, 0, true},
                                           ChanceCase{"Chance100DrawJustBelowOne", 100, 0.9999f,
                                                      true},
                                           ChanceCase{"Chance100DrawExactlyOne", 100, 1, false},
                                           ChanceCase{"Chance50DrawBelowHalf", 50, 0.49f, true},
                                           ChanceCase{"Chance50DrawHalf", 50, 0.5f, false},
                                           ChanceCase{"Chance0DrawZero", 0, 0, false},
                                           ChanceCase{"NegativeChanceDrawZero", -5, 0, false}),
                         CaseName());

TEST(StarsManagerRewardTest, StarsWorth125AddEightToBothCountsAndTheStoreFollowsEachOne) {
  StarWorld world(40);
  StarsManager& manager = world.AddManager();
  world.RunFrame();

  int expected = 40;
  // The total goes from 40 to 41, 43 and 48. Checking the store within the loop shows that each
  // reward is saved by itself, not just the final sum.
  for (const int reward : {1, 2, 5}) {
    manager.SetPlayerReward(reward);
    expected += reward;
    EXPECT_EQ(world.total.IntegerValue(), expected);
    EXPECT_EQ(world.StoredStars(), expected) << "saved at once, after the star worth " << reward;
  }
  EXPECT_EQ(manager.GetLevelCollectedStars(), 8);
  EXPECT_EQ(world.total.IntegerValue(), 48);
}

// Whose total a manager credits: the saved balance, as the level's does, or a variable of
// its own, as the tutorial's does.
struct TillCase {
  const char* name;
  bool savedBalance;
};

class StarsManagerTillTest : public ::testing::TestWithParam<TillCase> {};

TEST_P(StarsManagerTillTest, OnlyStarsCreditedToTheSavedBalanceAreStored) {
  StarWorld world(40);
  IntegerVariable ownTill;
  StarsManager& manager = world.AddManager([&](StarsManager& added) {
    // The callback runs after AddManager has linked the shared total, so this assignment replaces
    // that link before the manager starts.
    if (!GetParam().savedBalance) added.totalStars = &ownTill;
  });
  world.RunFrame();
  // Created after the world has stored its starting total, so that the keys it lists come from the
  // reward.
  const WrittenKeys written(world.store);

  manager.SetPlayerReward(5);

  // The saved balance grows from 40 to 45, while the separate variable starts at 0 and reaches 5,
  // leaving the stored 40 alone. The level count is 5 either way.
  EXPECT_EQ(manager.totalStars->IntegerValue(), GetParam().savedBalance ? 45 : 5);
  EXPECT_EQ(manager.GetLevelCollectedStars(), 5);
  EXPECT_EQ(world.StoredStars(), GetParam().savedBalance ? 45 : 40);
  EXPECT_EQ(written.Keys(), GetParam().savedBalance ? std::vector<std::string>{"Stars"}
                                                    : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Tills, StarsManagerTillTest,
                         ::testing::Values(TillCase{"TheSavedBalance", true},
                                           TillCase{"AVariableOfItsOwn", false}),
                         CaseName());

}  // namespace
}  // namespace meteors
