/*
 * Drives touch input over spawned meteors and counts the rings shown for held ones and the streaks
 * left by thrown ones. Hold presses on a meteor and remembers the place in start; Throw swipes
 * from there and lets go, so it has to follow a Hold. One fixture builds both effects with small
 * limits, while the other takes the throw feedback out of the level's scene data, so that its real
 * fade time is measured.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "level/held_meteor_rings.h"
#include "level/thrown_meteor_trails.h"
#include "meteors/meteor_play_world.h"
#include "platform/assets/scene_data.h"

namespace meteors {
namespace {

constexpr float kMaxLength = 3;

// A piece of the level with a finger to hold and throw meteors.
class ThrowingTest : public ::testing::Test {
 protected:
  void Hold(int id, const MeteorData& meteor) {
    // All fingers share this one point. After two holds, a Throw starts from the second meteor's
    // place whichever id it is given.
    start = world.ScreenOf(meteor);
    world.input().Press(id, start);
    world.RunFrame();
  }
  void Throw(int id, Vec2 swipe) {
    // The move and the release get a frame each, so the finger is seen travelling before it lifts.
    // The swipe is an offset in screen coordinates, and a positive y throws upwards.
    world.input().Move(id, start + swipe);
    world.RunFrame();
    world.input().Release(id, start + swipe);
    world.RunFrame();
  }

  testing::MeteorPlayWorld world;
  Vec2 start;
};

// The level's throw feedback, made here.
class ThrowFeedbackTest : public ThrowingTest {
 protected:
  ThrowFeedbackTest() {
    GameObject& object = world.engine.GetWorld().CreateObject("Throw Feedback");
    object.SetActive(false);
    trails = object.AddComponent<ThrownMeteorTrails>();
    trails->trailCount = 2;
    trails->maxLength = kMaxLength;
    rings = object.AddComponent<HeldMeteorRings>();
    rings->ringCount = 2;
    object.SetActive(true);
  }

  // The first streak's size: its width and its length in world units.
  Vec2 StreakScale() const { return trails->Object().Child(0)->GetTransform().LocalScale().XY(); }

  ThrownMeteorTrails* trails = nullptr;
  HeldMeteorRings* rings = nullptr;
};

TEST_F(ThrowFeedbackTest, AHeldMeteorShowsARingUntilItIsThrownThenItFades) {
  MeteorData& meteor = world.Spawn({0, 2});
  EXPECT_EQ(rings->VisibleCount(), 0);
  Hold(0, meteor);
  world.RunFrames(30);
  EXPECT_EQ(rings->VisibleCount(), 1);

  Throw(0, {0, -200});
  // Thirty frames give the fade time to finish; the test asks that the ring goes, not how fast.
  world.RunFrames(30);
  EXPECT_EQ(rings->VisibleCount(), 0);
}

TEST_F(ThrowFeedbackTest, TwoFingersHoldingTwoMeteorsShowTwoRings) {
  MeteorData& left = world.Spawn({-2, 2});
  MeteorData& right = world.Spawn({2, 2});
  Hold(0, left);
  Hold(1, right);
  world.RunFrames(5);
  EXPECT_EQ(rings->VisibleCount(), 2);
}

TEST_F(ThrowFeedbackTest, AThrownMeteorsStreakGrowsToItsLimitAndFadesWhenItLeavesPlay) {
  MeteorData& meteor = world.Spawn({0, -3});
  Hold(0, meteor);
  EXPECT_EQ(trails->VisibleCount(), 0);
  Throw(0, {0, 200});
  world.RunFrames(1);
  EXPECT_EQ(trails->VisibleCount(), 1);
  // The y scale is the length, which has reached the limit of 3 within two frames of the release:
  // the last one in Throw and the one above.
  EXPECT_FLOAT_EQ(StreakScale().y, kMaxLength);
  EXPECT_GT(StreakScale().x, 0);

  // Out of play the meteor goes back to the pool; its streak shrinks away.
  meteor.Object().SetActive(false);
  world.RunFrames(30);
  EXPECT_EQ(trails->VisibleCount(), 0);
}

TEST_F(ThrowFeedbackTest, AMeteorThatBreaksInTheStepItIsThrownInStillLeavesItsStreak) {
  MeteorData& thrown = world.Spawn({0, -3});
  MeteorData& struck = world.Spawn({0, -1});
  Hold(0, thrown);
  Throw(0, {0, 200});
  // Both are out of play by the time Throw returns, and its last frame is the one with the
  // release, so the streak cannot come from a later frame of flight.
  EXPECT_FALSE(thrown.Object().ActiveSelf());
  EXPECT_FALSE(struck.Object().ActiveSelf());
  EXPECT_EQ(trails->VisibleCount(), 1);
  EXPECT_GT(StreakScale().y, 1);
}

TEST_F(ThrowFeedbackTest, AMeteorLetGoWithoutASwipeLeavesNoStreak) {
  MeteorData& meteor = world.Spawn({0, 0});
  Hold(0, meteor);
  world.input().Release(0, start);
  world.RunFrames(10);
  EXPECT_EQ(trails->VisibleCount(), 0);
  EXPECT_EQ(rings->VisibleCount(), 0);
}

// A player should see a streak for a while after its meteor has gone: some third of a second.
constexpr float kLeastStreakSeconds = 0.3f;

// The level's own throw feedback, as its scene data has it.
class LevelThrowFeedbackTest : public ThrowingTest {
 protected:
  LevelThrowFeedbackTest() {
    SceneData level = world.library.ReadScene("Level");
    auto feedback = std::find_if(level.roots.begin(), level.roots.end(),
                                 [](const auto& root) { return root->Name() == "Throw Feedback"; });
    // Fatal assertions cannot be used in a constructor, so a missing object leaves trails null for
    // the test's ASSERT_NE to report.
    if (feedback == level.roots.end()) return;
    // Only this root moves into the running world; the rest of the scene data goes when the
    // constructor ends.
    trails = world.engine.GetWorld().Adopt(std::move(*feedback)).GetComponent<ThrownMeteorTrails>();
  }

  const ThrownMeteorTrails* trails = nullptr;
};

TEST_F(LevelThrowFeedbackTest, AStreakOutlivesItsMeteorByTheFadeTheLevelDataSets) {
  ASSERT_NE(trails, nullptr);
  EXPECT_GE(trails->fadeSeconds, kLeastStreakSeconds);
  MeteorData& meteor = world.Spawn({0, -3});
  Hold(0, meteor);
  Throw(0, {0, 200});
  ASSERT_EQ(trails->VisibleCount(), 1);

  meteor.Object().SetActive(false);
  // Twice the fade time bounds the loop, so a streak that stayed would fail the check below
  // instead of hanging the test.
  const int mostFrames = static_cast<int>(2 * trails->fadeSeconds / world.kFrameSeconds);
  int frames = 0;
  while (trails->VisibleCount() > 0 && frames < mostFrames) {
    world.RunFrame();
    ++frames;
  }
  // Time is counted in whole frames, so the result may be off by up to one of them.
  EXPECT_NEAR(frames * world.kFrameSeconds, trails->fadeSeconds, world.kFrameSeconds);
}

}  // namespace
}  // namespace meteors
