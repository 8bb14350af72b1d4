/*
 * Checks how a ricochet meteor draws its slope, flies along it, swaps sides at a screen edge and
 * loses its path when the player grabs it. The fixture spawns meteors in a play world, reads the
 * controller's side and slope as a Heading, and compares the body's velocity and up axis with the
 * path that slope implies. Side 0 goes with a positive slope, any other side with a negative one.
 * Bounces come either from physics frames against real walls or from a direct call to the contact
 * handler, which needs no movement.
 */
#include "meteors/ricochet_meteor_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/game_pool_object_utility.h"
#include "meteors/meteor_movement_controller.h"
#include "meteors/meteor_play_world.h"
#include "meteors/meteor_touch_controller.h"
#include "platform/physics/box_collider_2d.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using Level = MeteorData::MeteorLevel;

constexpr float kTolerance = 1e-3f;
// 85 is the moveSpeed and 0.02 the step length, so each path velocity has length 1.7 whatever the
// slope. A slope of 60 gives the direction (0.8, -0.6) and the velocity (1.36, -1.02).
constexpr float kStepSpeed = 85 * 0.02f;

struct RoundingCase {
  const char* name;
  float drawn;
  float used;
};

class RicochetRoundingTest : public ::testing::TestWithParam<RoundingCase> {};

// The results are whole numbers, so exact comparison is enough. 72.5 and 73.5 are exact in binary
// and therefore true ties: the first goes down to 72, the second up to 74, and negative values
// mirror them.
TEST_P(RicochetRoundingTest, ADrawnSlopeIsUsedRoundedWithHalvesToTheEvenNeighbour) {
  EXPECT_EQ(RicochetMeteorController::RoundedSideways(GetParam().drawn), GetParam().used);
}

INSTANTIATE_TEST_SUITE_P(Slopes, RicochetRoundingTest,
                         ::testing::Values(RoundingCase{"HalfDownToEven", 72.5f, 72},
                                           RoundingCase{"HalfUpToEven", 73.5f, 74},
                                           RoundingCase{"LeftHalfToEven", -72.5f, -72},
                                           RoundingCase{"LeftHalfUpToEven", -73.5f, -74},
                                           RoundingCase{"BelowHalf", 55.4f, 55},
                                           RoundingCase{"AboveHalf", -89.6f, -90}),
                         CaseName());

// Holds for negative whole numbers too: -72 is its own floor, while -72.5 has the floor -73 and
// fails.
bool IsWhole(float value) { return std::floor(value) == value; }

// The side and slope in use, as the controller holds them.
struct Heading {
  // Zero selects the right-hand slope, any other value the left-hand one.
  int side;
  float slope;
};

class RicochetMeteorControllerTest : public ::testing::Test {
 protected:
  MeteorData& Spawn(Vec2 at, Level level = Level::Small) {
    return world.Spawn("RicochetMeteor", at, level);
  }
  static RicochetMeteorController& Ricochet(const MeteorData& meteor) {
    return *meteor.GetComponent<RicochetMeteorController>();
  }
  // Copies both values, so a heading taken before a bounce can still be compared with the one
  // after it.
  static Heading HeadingOf(const MeteorData& meteor) {
    return {Ricochet(meteor).chooseRandomDirection, Ricochet(meteor).xVcetorChoice};
  }
  // The velocity the slope gives: moveSpeed times the step length along (slope, -45).
  static Vec2 PathVelocity(float slope) { return Vec2{slope, -45}.Normalized() * kStepSpeed; }

  static void ExpectSlopeOnItsSide(const Heading& heading) {
    EXPECT_TRUE(IsWhole(heading.slope)) << heading.slope;
    if (heading.side != 0) {
      EXPECT_GE(heading.slope, -90);
      EXPECT_LE(heading.slope, -55);
    } else {
      EXPECT_GE(heading.slope, 55);
      EXPECT_LE(heading.slope, 90);
    }
  }
  // The body follows the slope only once a physics step has run, so after a bounce run a frame
  // before calling this.
  static void ExpectOnPath(const MeteorData& meteor) {
    const Vec2 expected = PathVelocity(Ricochet(meteor).xVcetorChoice);
    const Vec2 velocity = testing::MeteorPlayWorld::Body(meteor).Velocity();
    EXPECT_NEAR(velocity.x, expected.x, kTolerance);
    EXPECT_NEAR(velocity.y, expected.y, kTolerance);
    // The picture points along the path: its up axis points back where it came from.
    const Vec2 up = meteor.GetTransform().Up();
    // For a slope of 60 the path runs along (0.8, -0.6), so the up axis must be (-0.8, 0.6).
    EXPECT_NEAR(up.x, -expected.Normalized().x, kTolerance);
    EXPECT_NEAR(up.y, -expected.Normalized().y, kTolerance);
  }

  // A still box on a layer, tall like the screen edges.
  GameObject& Wall(std::string_view layer, float x) {
    GameObject& object = world.engine.GetWorld().CreateObject(std::string(layer) + " wall");
    object.SetLayer(layer);
    object.GetTransform().SetPosition({x, 0, 0});
    object.AddComponent<BoxCollider2D>()->SetSize({1, 40});
    return object;
  }
  // What the engine tells the meteor when it touches `other`.
  static void Touches(MeteorData& meteor, GameObject& other) {
    Collider2D& otherCollider = *other.GetComponent<Collider2D>();
    Collider2D& own = *meteor.GetComponent<Collider2D>();
    // Calling the handler directly keeps physics out of it: no step runs, so only the controller's
    // own reaction shows, and the call arrives even when the component is disabled. The wall's
    // collider goes before the meteor's own.
    Ricochet(meteor).OnContactBegin(Contact{other, otherCollider, own, {}});
  }

  testing::MeteorPlayWorld world;
};

TEST_F(RicochetMeteorControllerTest, ASpawnedMeteorTakesAWholeSlopeOnADrawnSideOverThePlainFall) {
  std::vector<int> sides;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    // The draw happens during the spawn, so the seed has to be set first.
    world.engine.GetRandom().Seed(seed);
    MeteorData& meteor = Spawn({0, 0});
    const auto& ricochet = Ricochet(meteor);
    SCOPED_TRACE(seed);
    // Both slopes are drawn whichever side is in use, so each is checked against its own range
    // with the side given by hand.
    ExpectSlopeOnItsSide({0, ricochet.xVetorRight});
    ExpectSlopeOnItsSide({1, ricochet.xVetorLeft});
    EXPECT_EQ(ricochet.xVcetorChoice,
              ricochet.chooseRandomDirection != 0 ? ricochet.xVetorLeft : ricochet.xVetorRight);
    EXPECT_TRUE(meteor.GetComponent<MeteorMovementController>()->Enabled())
        << "the plain fall runs too, and is overruled";
    ExpectOnPath(meteor);
    sides.push_back(ricochet.chooseRandomDirection);
    GamePoolObjectUtility::Destroy(meteor.Object());
  }
  EXPECT_NE(std::count(sides.begin(), sides.end(), 0), 0) << "both sides come up";
  EXPECT_NE(std::count(sides.begin(), sides.end(), 1), 0);
}

TEST_F(RicochetMeteorControllerTest, TwoScreenEdgesBringItBackToItsFirstSideWithFreshSlopes) {
  Wall("Screen_Bounds", -3);
  Wall("Screen_Bounds", 3);
  MeteorData& meteor = Spawn({0, 0});
  const auto& ricochet = Ricochet(meteor);
  const float left = ricochet.xVetorLeft;
  const float right = ricochet.xVetorRight;
  std::vector<Heading> headings{HeadingOf(meteor)};
  // The frame limit turns a missing bounce into a failed size check below instead of an endless
  // loop.
  for (int frame = 0; frame < 600 && headings.size() < 3; ++frame) {
    world.RunFrame();
    if (ricochet.chooseRandomDirection != headings.back().side) {
      headings.push_back(HeadingOf(meteor));
      // The contact changes side and slope at once, but the velocity follows at the next physics
      // step, hence one more frame before the path is checked.
      world.RunFrame();
      ExpectOnPath(meteor);
    }
  }

  ASSERT_EQ(headings.size(), 3u) << "two bounces";
  EXPECT_NE(headings[1].side, headings[0].side);
  EXPECT_EQ(headings[2].side, headings[0].side);
  for (const Heading& heading : headings) ExpectSlopeOnItsSide(heading);
  // A bounce replaces only the slope in use; these two fields keep what the spawn drew.
  EXPECT_EQ(ricochet.xVetorLeft, left) << "the first draws stay as they were";
  EXPECT_EQ(ricochet.xVetorRight, right);
}

TEST_F(RicochetMeteorControllerTest, OnlyAScreenEdgeTurnsIt_AlsoWhileItIsSwitchedOff) {
  struct Case {
    const char* layer;
    bool enabled;
    bool turns;
  };
  // One meteor goes through all the cases, so the heading is read anew before each touch: the last
  // case starts from the side the fifth one left.
  MeteorData& meteor = Spawn({0, 0});
  for (const Case& c : {Case{"Meteors", true, false}, Case{"Thrown_Meteor", true, false},
                        Case{"Default", true, false}, Case{"Destroyers", true, false},
                        Case{"Screen_Bounds", true, true}, Case{"Screen_Bounds", false, true}}) {
    SCOPED_TRACE(std::string(c.layer) + (c.enabled ? "" : " while disabled"));
    Ricochet(meteor).SetEnabled(c.enabled);
    const Heading before = HeadingOf(meteor);
    Touches(meteor, Wall(c.layer, 10));
    const Heading after = HeadingOf(meteor);
    if (c.turns) {
      EXPECT_NE(after.side, before.side);
      ExpectSlopeOnItsSide(after);
    } else {
      EXPECT_EQ(after.side, before.side);
      EXPECT_EQ(after.slope, before.slope);
    }
  }
}

TEST_F(RicochetMeteorControllerTest, AThrownMeteorStrikingItLeavesItsPath) {
  MeteorData& meteor = Spawn({0, 0}, Level::Large);
  MeteorData& thrown = world.Spawn({-2, -1});
  // With its own fall switched off, the thrown meteor keeps the velocity set below.
  thrown.GetComponent<MeteorMovementController>()->SetEnabled(false);
  thrown.Object().SetLayer("Thrown_Meteor");
  // From (-2, -1) this points straight at the origin and covers the distance in 0.05 s, well
  // within the ten frames.
  testing::MeteorPlayWorld::Body(thrown).SetVelocity({40, 20});
  const Heading before = HeadingOf(meteor);
  world.RunFrames(10);

  // Without proof of the hit, an unchanged heading would show nothing.
  EXPECT_EQ(meteor.MeteorHealth, 2) << "the two met";
  EXPECT_EQ(HeadingOf(meteor).side, before.side);
  EXPECT_EQ(HeadingOf(meteor).slope, before.slope);
  world.RunFrame();
  ExpectOnPath(meteor);
}

TEST_F(RicochetMeteorControllerTest, ItTurnsToItsNewPathAtTheNextPhysicsStepAfterABounce) {
  MeteorData& meteor = Spawn({0, 0});
  const Vec2 upBefore = meteor.GetTransform().Up();
  const float sideBefore = std::copysign(1.0f, Ricochet(meteor).xVcetorChoice);

  Touches(meteor, Wall("Screen_Bounds", 10));
  EXPECT_EQ(meteor.GetTransform().Up(), upBefore) << "not before the step";
  world.RunFrame();

  EXPECT_EQ(std::copysign(1.0f, testing::MeteorPlayWorld::Body(meteor).Velocity().x), -sideBefore);
  ExpectOnPath(meteor);
}

TEST_F(RicochetMeteorControllerTest, AMeteorHandedOutAgainDrawsAFreshDirectionAndMovesAgain) {
  MeteorData& meteor = Spawn({0, 0});
  auto& ricochet = Ricochet(meteor);
  // What a previous life could have left: a side and slopes no draw gives.
  ricochet.chooseRandomDirection = 1;
  // Magnitudes of 1000 lie far outside the 55 to 90 range, so a slope that survived the reuse
  // would fail the checks below.
  ricochet.xVetorLeft = -1000;
  ricochet.xVetorRight = 1000;
  ricochet.xVcetorChoice = -1000;
  ricochet.SetEnabled(false);
  GamePoolObjectUtility::Destroy(meteor.Object());

  MeteorData& again = Spawn({1, 1});
  // The reference taken before the meteor was put away is used again below, which only makes sense
  // if this is the same object.
  ASSERT_EQ(&again, &meteor) << "the pool hands out the same meteor";
  EXPECT_TRUE(ricochet.Enabled());
  ExpectSlopeOnItsSide({0, ricochet.xVetorRight});
  ExpectSlopeOnItsSide({1, ricochet.xVetorLeft});
  ExpectSlopeOnItsSide(HeadingOf(again));
  ExpectOnPath(again);
}

// The grab switches the zigzag off until the pool reuses the meteor, so a released one
// falls straight on under its plain fall.
TEST_F(RicochetMeteorControllerTest, HeldItStopsLetGoItFallsStraightThrownItFliesStraight) {
  MeteorData& meteor = Spawn({0, 0});
  const Vec2 start = world.ScreenOf(meteor);
  world.input().Press(0, start);
  world.RunFrame();
  EXPECT_FALSE(Ricochet(meteor).Enabled());
  EXPECT_EQ(testing::MeteorPlayWorld::Body(meteor).Velocity(), (Vec2{0, 0}));
  EXPECT_EQ(meteor.GetTransform().Rotation(), 0) << "held upright";
  world.RunFrames(3);
  EXPECT_EQ(testing::MeteorPlayWorld::Body(meteor).Velocity(), (Vec2{0, 0})) << "still held";

  world.input().Release(0, start);
  world.RunFrames(2);
  EXPECT_FALSE(Ricochet(meteor).Enabled());
  const Vec2 falling = testing::MeteorPlayWorld::Body(meteor).Velocity();
  EXPECT_NEAR(falling.x, 0, kTolerance) << "straight down";
  EXPECT_LT(falling.y, 0);

  // The meteor has been falling since the release, so its screen position must be read again.
  const Vec2 grabbed = world.ScreenOf(meteor);
  world.input().Press(1, grabbed);
  world.RunFrame();
  // The drag is purely vertical, so the throw should have no sideways part. Press, move and
  // release are spread over separate frames so that the game sees each of them in turn.
  world.input().Move(1, grabbed + Vec2{0, 120});
  world.RunFrame();
  world.input().Release(1, grabbed + Vec2{0, 120});
  world.RunFrames(5);
  const float throwForce = meteor.GetComponent<MeteorTouchController>()->throwForce;
  EXPECT_FALSE(Ricochet(meteor).Enabled());
  const Vec2 velocity = testing::MeteorPlayWorld::Body(meteor).Velocity();
  EXPECT_NEAR(velocity.x, 0, kTolerance) << "straight along the throw";
  EXPECT_NEAR(velocity.y, throwForce, kTolerance);
}

}  // namespace
}  // namespace meteors
