/*
 * Adds points to a score keeper and checks that the shared current score, the best score, the
 * saved value and the text on screen follow together. SetUp stores a best of 500 and loads it
 * before the keeper is made, then empties the write log, so a test sees only the writes it causes
 * itself. SetPlayerScore takes points to add, not a new total, so the expected values follow a
 * running sum.
 */
#include "level/score_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/text.h"
#include "progress/game_information.h"
#include "progress/progress_world.h"

namespace meteors {
namespace {

using testing::ProgressWorld;
using testing::StoreWrite;

// A level's score keeper over a run whose stored best is kStoredBest, with the saved
// progress loaded as at start-up and a score display.
class ScoreManagerTest : public ::testing::Test {
 protected:
  static constexpr int kStoredBest = 500;

  void SetUp() override {
    world.store.SetInt(GameInformation::kHighscoreKey, kStoredBest);
    world.AddGameInformation();
    world.currentScore.SetIntegerValue(1234);  // the last level's final score
    score = &AddScoreManager();
    world.RunFrame();
    world.writes.clear();
  }

  ScoreManager& AddScoreManager() {
    GameObject& object = world.engine.GetWorld().CreateObject("ScoreManager");
    // Inactive while the fields are assigned, so the keeper's start-up finds its score variables
    // and its display in place.
    object.SetActive(false);
    auto* manager = object.AddComponent<ScoreManager>();
    manager->currentScore = &world.currentScore;
    manager->highScoreValue = &world.highScore;
    GameObject& display = world.engine.GetWorld().CreateObject("Score");
    // A second call points label at the newer display, so text checks after it no longer look at
    // the first keeper's.
    label = display.AddComponent<Text>();
    manager->levelScoreText = label;
    object.SetActive(true);
    return *manager;
  }

  ProgressWorld world;
  ScoreManager* score = nullptr;
  Text* label = nullptr;
};

TEST_F(ScoreManagerTest, ALevelStartsFromZeroShownAndKeepsTheBestScore) {
  EXPECT_EQ(world.currentScore.IntegerValue(), 0);
  EXPECT_EQ(world.highScore.IntegerValue(), kStoredBest);
  EXPECT_EQ(label->GetText(), "0");
  EXPECT_TRUE(world.writes.empty());
}

TEST_F(ScoreManagerTest, EqualingTheBestWritesNothingAndOnePointMoreIsSavedAtOnce) {
  score->SetPlayerScore(kStoredBest - 30);
  // 470 + 30 = 500 only equals the stored best, which must not count as beating it.
  score->SetPlayerScore(30);
  EXPECT_EQ(world.highScore.IntegerValue(), kStoredBest);
  EXPECT_TRUE(world.writes.empty());

  score->SetPlayerScore(1);
  EXPECT_EQ(world.highScore.IntegerValue(), kStoredBest + 1);
  // Written on this call, not at the end of the level.
  ASSERT_EQ(world.writes.size(), 1u);
  EXPECT_EQ(world.writes[0], StoreWrite(GameInformation::kHighscoreKey, kStoredBest + 1));
  EXPECT_EQ(world.store.GetInt(GameInformation::kHighscoreKey), kStoredBest + 1);

  score->SetPlayerScore(20);
  EXPECT_EQ(world.highScore.IntegerValue(), kStoredBest + 21);
  EXPECT_EQ(world.writes.back(), StoreWrite(GameInformation::kHighscoreKey, kStoredBest + 21));
  EXPECT_EQ(label->GetText(), std::to_string(kStoredBest + 21));
}

TEST_F(ScoreManagerTest, EveryCallRefreshesTheDisplayZeroAndNegativeScoresIncluded) {
  struct Case {
    int add;
    std::string shown;
  };
  for (const Case& c : {Case{0, "0"}, Case{-30, "-30"}, Case{1030, "1000"}, Case{0, "1000"}}) {
    // Adding zero leaves the total as it was, so the planted text goes away only if the call
    // itself rewrites the display.
    if (c.add == 0) label->SetText("stale");
    score->SetPlayerScore(c.add);
    EXPECT_EQ(label->GetText(), c.shown) << "after adding " << c.add;
  }
  EXPECT_EQ(world.highScore.IntegerValue(), 1000);
}

TEST_F(ScoreManagerTest, TheBonusTargetMovesOnByOneStepPerCallThatReachesIt) {
  struct Case {
    int add;
    int target;
  };
  // The totals are 999, 1000, 6000 and 6000. The jump to 6000 passes several steps of 1000 but
  // moves the target only from 2000 to 3000, and adding 0 moves it again, since the total is still
  // above it.
  for (const Case& c : {Case{999, 1000}, Case{1, 2000}, Case{5000, 3000}, Case{0, 4000}}) {
    score->SetPlayerScore(c.add);
    EXPECT_EQ(score->bonusTarget, c.target) << "score " << world.currentScore.IntegerValue();
  }
}

TEST_F(ScoreManagerTest, ASecondScoreKeeperStillResetsTheScoreAndRemovesItself) {
  score->SetPlayerScore(70);
  // No frame runs before the checks, so the reset from 70 to 0 and the removal both happen while
  // the duplicate is being switched on.
  GameObject& duplicate = AddScoreManager().Object();
  EXPECT_EQ(world.currentScore.IntegerValue(), 0);
  EXPECT_EQ(&ScoreManager::Instance(world.engine.GetWorld()), score);
  EXPECT_TRUE(duplicate.IsDestroyed());
}

}  // namespace
}  // namespace meteors
