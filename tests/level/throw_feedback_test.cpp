/*
 * Plays touches into a piece of the level and counts the rings and streaks that are visible
 * afterwards. Hold presses on a meteor and Throw drags and releases, each running the frames in
 * which the input is noticed. One object carries both the trails and the rings, so a test can
 * check that the ring goes and the streak comes from the same gesture.
 */
#include <gtest/gtest.h>

#include "level/held_meteor_rings.h"
#include "level/thrown_meteor_trails.h"
#include "meteors/meteor_play_world.h"

namespace meteors {
namespace {

constexpr float kMaxLength = 3;

// The level's throw feedback over a piece of the level, with a finger to hold and throw.
class ThrowFeedbackTest : public ::testing::Test {
 protected:
  // Counts and length are set while the object is inactive, before either component starts. Two of
  // each is enough for the test with two fingers.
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

  // Remembers the press point on the screen for Throw. Each call overwrites it, so after two holds
  // it belongs to the second finger.
  void Hold(int id, const MeteorData& meteor) {
    start = world.ScreenOf(meteor);
    world.input().Press(id, start);
    world.RunFrame();
  }
  // The move and the release get a frame each, so the swipe is seen as a drag before the finger
  // lifts. The swipe is in screen units, counted from the last press point.
  void Throw(int id, Vec2 swipe) {
    world.input().Move(id, start + swipe);
    world.RunFrame();
    world.input().Release(id, start + swipe);
    world.RunFrame();
  }
  // The first streak's size: its width and its length in world units.
  Vec2 StreakScale() const { return trails->Object().Child(0)->GetTransform().LocalScale().XY(); }

  testing::MeteorPlayWorld world;
  ThrownMeteorTrails* trails = nullptr;
  HeldMeteorRings* rings = nullptr;
  Vec2 start;
};

TEST_F(ThrowFeedbackTest, AHeldMeteorShowsARingUntilItIsThrownThenItFades) {
  MeteorData& meteor = world.Spawn({0, 2});
  EXPECT_EQ(rings->VisibleCount(), 0);
  Hold(0, meteor);
  world.RunFrames(30);
  EXPECT_EQ(rings->VisibleCount(), 1);

  Throw(0, {0, -200});
  world.RunFrames(30);
  EXPECT_EQ(rings->VisibleCount(), 0);
}

// Each finger has its own id, and both stay down, so neither press replaces the other.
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
  // The streak is already at its limit of 3 two frames after the release step begins: the frame
  // inside Throw and the one above.
  EXPECT_FLOAT_EQ(StreakScale().y, kMaxLength);
  EXPECT_GT(StreakScale().x, 0);

  // Out of play the meteor goes back to the pool; its streak shrinks away.
  meteor.Object().SetActive(false);
  world.RunFrames(30);
  EXPECT_EQ(trails->VisibleCount(), 0);
}

TEST_F(ThrowFeedbackTest, AMeteorLetGoWithoutASwipeLeavesNoStreak) {
  MeteorData& meteor = world.Spawn({0, 0});
  Hold(0, meteor);
  // Releasing at the very point of the press makes a swipe of zero length, so the meteor is let go
  // and not thrown. The ring must vanish all the same.
  world.input().Release(0, start);
  world.RunFrames(10);
  EXPECT_EQ(trails->VisibleCount(), 0);
  EXPECT_EQ(rings->VisibleCount(), 0);
}

}  // namespace
}  // namespace meteors
