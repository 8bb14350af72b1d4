/*
 * Drives meteors with simulated fingers and checks when a touch grabs, releases or throws them. A
 * test spawns a meteor, reports a press, move or lift for a finger id and runs a frame so that the
 * controllers can react to it. It then reads the touch controller's fields, the body's velocity
 * and the layer. Fingers are given in screen pixels while positions and velocities are in world
 * units, so ScreenOf stands between the two. The later tests cover a second finger, a cancelled
 * touch, pooled meteors that come back, and objects lying over or beside a meteor.
 */
#include "meteors/meteor_touch_controller.h"

#include <gtest/gtest.h>

#include <utility>

#include "meteors/meteor_movement_controller.h"
#include "meteors/meteor_play_world.h"
#include "platform/physics/circle_collider_2d.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using Level = MeteorData::MeteorLevel;

constexpr float kTolerance = 1e-3f;

class MeteorTouchControllerTest : public ::testing::Test {
 protected:
  static MeteorTouchController& Touch(const MeteorData& meteor) {
    return *meteor.GetComponent<MeteorTouchController>();
  }
  // Asks whether the movement controller is enabled, not whether the body moves: a thrown meteor
  // has speed and still counts as not falling.
  static bool Falls(const MeteorData& meteor) {
    return meteor.GetComponent<MeteorMovementController>()->Enabled();
  }
  void ExpectStill(const MeteorData& meteor) {
    EXPECT_EQ(world.Body(meteor).Velocity(), (Vec2{0, 0}));
  }

  // Presses finger `id` on the meteor, moves it by `swipe` (unless zero) and lifts it
  // there, one frame per phase; returns where the meteor was held.
  Vec2 Swipe(int id, const MeteorData& meteor, Vec2 swipe) {
    // Taken before the press and used for the lift too, so the swipe is measured from one fixed
    // point even if the meteor moves in the press frame.
    const Vec2 start = world.ScreenOf(meteor);
    world.input().Press(id, start);
    world.RunFrame();
    const Vec2 heldAt = world.PositionOf(meteor);
    // A zero swipe gets no move event at all, which makes it a tap of two frames instead of three.
    if (swipe != Vec2{}) {
      world.input().Move(id, start + swipe);
      world.RunFrame();
    }
    world.input().Release(id, start + swipe);
    world.RunFrame();
    return heldAt;
  }

  testing::MeteorPlayWorld world;
};

TEST_F(MeteorTouchControllerTest, ASwipeOfTenPixelsReleasesAndElevenThrowsAlongTheFinger) {
  struct Case {
    Vec2 swipe;
    bool throws;
  };
  // The limit holds for each axis on its own, not for the length: {-10, 10} is about 14.1 pixels
  // long and still releases, while {-11, 4}, at about 11.7, throws because x passes ten.
  for (const Case& c :
       {Case{{10, 0}, false}, Case{{0, -10}, false}, Case{{-10, 10}, false}, Case{{11, 0}, true},
        Case{{0, -11}, true}, Case{{-11, 4}, true}, Case{{3, 250}, true}}) {
    MeteorData& meteor = world.Spawn({0, 0});
    const int soundsBefore = world.player->PlayCount();

    Swipe(0, meteor, c.swipe);

    const auto& touch = Touch(meteor);
    EXPECT_FALSE(touch.isHoldMeteor);
    EXPECT_FALSE(touch.hasSwiped);
    // Stored as start minus lift, the reverse of the finger's path: a swipe of {11, 0} leaves
    // {-11, 0}.
    EXPECT_EQ(touch.swipeDirection, -c.swipe);
    const Vec2 velocity = world.Body(meteor).Velocity();
    if (c.throws) {
      EXPECT_TRUE(world.OnLayer(meteor, "Thrown_Meteor")) << c.swipe.x << "," << c.swipe.y;
      const Vec2 expected = c.swipe.Normalized() * touch.throwForce;
      EXPECT_NEAR(velocity.x, expected.x, kTolerance);
      EXPECT_NEAR(velocity.y, expected.y, kTolerance);
      const Vec2 up = meteor.GetTransform().Up();
      EXPECT_NEAR(up.x, -c.swipe.Normalized().x, kTolerance) << "it flies tail first";
      EXPECT_NEAR(up.y, -c.swipe.Normalized().y, kTolerance);
      EXPECT_FALSE(Falls(meteor)) << "a thrown meteor flies on its own velocity";
      EXPECT_EQ(world.player->PlayCount(), soundsBefore + 1);
      EXPECT_EQ(world.player->LastClipName(), "throw");
    } else {
      EXPECT_TRUE(world.OnLayer(meteor, "Meteors")) << c.swipe.x << "," << c.swipe.y;
      EXPECT_TRUE(Falls(meteor));
      // The movement controller is already enabled again, but its fall speed is checked after it
      // has had a frame to run.
      world.RunFrame();
      EXPECT_EQ(world.Body(meteor).Velocity(), (Vec2{0, -world.kSpeed}));
      EXPECT_EQ(world.player->PlayCount(), soundsBefore);
    }
    GamePoolObjectUtility::Destroy(meteor.Object());
  }
}

TEST_F(MeteorTouchControllerTest, TheThrownSpeedDoesNotDependOnTheSwipesLengthOrDuration) {
  MeteorData& quick = world.Spawn({-1, 0});
  Swipe(0, quick, {30, 40});
  MeteorData& slow = world.Spawn({1, 0});
  const Vec2 start = world.ScreenOf(slow);
  world.input().Press(1, start);
  world.RunFrame();
  // Twenty moves from twice to forty times {30, 40}, ending 2000 pixels away. Distance and time
  // both differ from the quick swipe of 50 pixels, while the direction stays {0.6, 0.8}.
  for (int i = 1; i <= 20; ++i) {
    world.input().Move(1, start + Vec2{30, 40} * (i * 2.0f));
    world.RunFrame();
  }
  world.input().Release(1, start + Vec2{30, 40} * 40.0f);
  world.RunFrame();

  for (const MeteorData* meteor : {&quick, &slow}) {
    const Vec2 velocity = world.Body(*meteor).Velocity();
    EXPECT_NEAR(velocity.Length(), Touch(*meteor).throwForce, kTolerance);
    EXPECT_NEAR(velocity.x / velocity.Length(), 0.6f, kTolerance);
    EXPECT_NEAR(velocity.y / velocity.Length(), 0.8f, kTolerance);
  }
}

TEST_F(MeteorTouchControllerTest, AHeldMeteorStaysWhereItWasGrabbedAndATapLetsItFallOn) {
  MeteorData& meteor = world.Spawn({0, 1});
  const Vec2 start = world.ScreenOf(meteor);
  world.input().Press(0, start);
  world.RunFrame();
  const Vec2 grabbedAt = world.PositionOf(meteor);
  EXPECT_TRUE(Touch(meteor).isHoldMeteor);
  EXPECT_EQ(Touch(meteor).startPos, start);
  EXPECT_EQ(world.Body(meteor).GravityScale(), 0);

  world.RunFrames(10);
  // Far past the ten pixel limit, so the lift below shows that the end point decides, not how far
  // the finger strayed in between.
  world.input().Move(0, start + Vec2{0, -200});
  world.RunFrame();
  EXPECT_EQ(world.PositionOf(meteor), grabbedAt) << "it does not follow the finger";
  ExpectStill(meteor);
  // Back where it touched down: no throw.
  world.input().Release(0, start);
  world.RunFrame();
  EXPECT_FALSE(Touch(meteor).isHoldMeteor);
  EXPECT_TRUE(world.OnLayer(meteor, "Meteors"));

  MeteorData& tapped = world.Spawn({1.5f, 1});
  const Vec2 stoppedAt = Swipe(1, tapped, {});
  EXPECT_FALSE(Touch(tapped).isHoldMeteor);
  EXPECT_TRUE(world.OnLayer(tapped, "Meteors"));
  EXPECT_EQ(world.PositionOf(tapped), stoppedAt) << "released where it was stopped";
  world.RunFrames(5);
  // Five frames of falling at kSpeed, counted from the point where the tap stopped it; the lift
  // frame itself adds no movement.
  EXPECT_NEAR(world.PositionOf(tapped).y, stoppedAt.y - 5 * world.kSpeed * world.kFrameSeconds,
              kTolerance);
  EXPECT_EQ(world.PositionOf(tapped).x, stoppedAt.x);
}

TEST_F(MeteorTouchControllerTest, LiftingOneFingerAfterASwipeThrowsEveryHeldMeteorFromItsOwnStart) {
  MeteorData& first = world.Spawn({-1, 0});
  MeteorData& second = world.Spawn({1, -2});
  const Vec2 firstStart = world.ScreenOf(first);
  const Vec2 secondStart = world.ScreenOf(second);
  world.input().Press(0, firstStart);
  world.input().Press(1, secondStart);
  world.RunFrame();
  // Finger 1 stays still from its press on, so the second meteor owes its throw to finger 0 alone.
  world.input().Move(0, firstStart + Vec2{0, 50});
  world.RunFrame();
  const Vec2 lift = firstStart + Vec2{0, 60};
  world.input().Release(0, lift);
  world.RunFrame();

  const std::pair<const MeteorData*, Vec2> held[] = {{&first, firstStart}, {&second, secondStart}};
  for (const auto& [meteor, start] : held) {
    EXPECT_TRUE(world.OnLayer(*meteor, "Thrown_Meteor"));
    // Both meteors share the lift point but not the start: the first flies straight up, the second
    // along the line from its own press to where finger 0 left the screen.
    const Vec2 expected = (lift - start).Normalized() * Touch(*meteor).throwForce;
    const Vec2 velocity = world.Body(*meteor).Velocity();
    EXPECT_NEAR(velocity.x, expected.x, kTolerance);
    EXPECT_NEAR(velocity.y, expected.y, kTolerance);
  }
  world.input().Release(1, secondStart);
  world.RunFrame();
}

TEST_F(MeteorTouchControllerTest, ACancelledTouchLeavesItsMeteorHeldUntilSomeTouchEnds) {
  MeteorData& meteor = world.Spawn({0, 2});
  world.input().Press(0, world.ScreenOf(meteor));
  world.RunFrame();
  // A cancel does not count as a lift: the hold flag survives it, and the meteor hangs in place
  // while no touch ends.
  world.input().Cancel(0);
  world.RunFrames(3);
  EXPECT_TRUE(Touch(meteor).isHoldMeteor);
  EXPECT_FALSE(Falls(meteor));
  ExpectStill(meteor);

  // A tap on empty sky elsewhere lets it go.
  world.input().Press(1, world.ScreenOf(Vec2{2, -3}));
  world.RunFrame();
  world.input().Release(1, world.ScreenOf(Vec2{2, -3}));
  world.RunFrame();
  // The lift is far from this meteor's press point, yet no finger moved before it, so the meteor
  // is dropped and not thrown.
  EXPECT_FALSE(Touch(meteor).isHoldMeteor);
  EXPECT_TRUE(Falls(meteor));
}

TEST_F(MeteorTouchControllerTest, AMeteorPutAwayWhileHeldComesBackHeldWithItsOldStartPoint) {
  struct Case {
    bool moved;
    const char* layer;
  };
  // Both cases lift 40 pixels left of the old start. The throw depends on a move having been
  // reported first; without one the same lift just releases the meteor.
  for (const Case& c : {Case{true, "Thrown_Meteor"}, Case{false, "Meteors"}}) {
    MeteorData& meteor = world.Spawn({0, 0});
    const Vec2 oldStart = world.ScreenOf(meteor);
    world.input().Press(0, oldStart);
    world.RunFrame();
    GamePoolObjectUtility::Destroy(meteor.Object());

    MeteorData& again = world.Spawn({2, 3});
    ASSERT_EQ(&again, &meteor) << "the pool hands out the same object";
    EXPECT_TRUE(Touch(again).isHoldMeteor);
    EXPECT_TRUE(Falls(again)) << "the pool restarted its fall";
    const Vec2 lift = oldStart + Vec2{-40, 0};
    if (c.moved) {
      world.input().Move(0, lift);
      world.RunFrame();
    }
    world.input().Release(0, lift);
    world.RunFrame();

    EXPECT_TRUE(world.OnLayer(again, c.layer));
    EXPECT_FALSE(Touch(again).isHoldMeteor);
    if (c.moved) {
      // A full -throwForce on x means the direction is {-1, 0}, from {-40, 0} normalized. Measured
      // from the new place at {2, 3} it would be slanted.
      EXPECT_NEAR(world.Body(again).Velocity().x, -Touch(again).throwForce, kTolerance)
          << "measured from where the old life was grabbed";
    }
    GamePoolObjectUtility::Destroy(again.Object());
  }
}

TEST_F(MeteorTouchControllerTest, ASolidMeteorCannotBeGrabbedUntilItComesBackNonSolid) {
  MeteorData& solid = world.Spawn({0, 0}, Level::Medium, true);
  // Long enough to throw a non-solid meteor, so the unchanged layer and fall speed come from the
  // solidity.
  Swipe(0, solid, {0, 100});
  EXPECT_FALSE(Touch(solid).isHoldMeteor);
  EXPECT_TRUE(world.OnLayer(solid, "Meteors"));
  EXPECT_EQ(world.Body(solid).Velocity(), (Vec2{0, -world.kSpeed}));
  GamePoolObjectUtility::Destroy(solid.Object());

  MeteorData& again = world.Spawn({0, 0}, Level::Medium, false);
  // Being the same object, it shows in the grab below that solidity is set anew for each life and
  // does not stick to the pooled meteor.
  ASSERT_EQ(&again, &solid);
  world.input().Press(0, world.ScreenOf(again));
  world.RunFrame();
  EXPECT_TRUE(Touch(again).isHoldMeteor);
  world.input().Release(0, world.ScreenOf(again));
  world.RunFrame();
}

// A copy of a template of the game lying right over a meteor, made after it (of two
// colliders at one depth, the point query gives the newer).
struct OverTheMeteor {
  const char* name;
  const char* source;
  bool grabbed;
};

class MeteorUnderSomethingTest : public MeteorTouchControllerTest,
                                 public ::testing::WithParamInterface<OverTheMeteor> {};

TEST_P(MeteorUnderSomethingTest, APickupTakesTheTouchAndAnEffectNever) {
  MeteorData& meteor = world.Spawn({0, 0}, Level::Large);
  // Must come after the spawn: made first, the overlay would be the older collider and the meteor
  // would win the point query whatever the template.
  GameObject& over = world.engine.GetWorld().Instantiate(
      world.library.GetTemplate(GetParam().source), meteor.GetTransform().Position(), 0.0f);
  // A break effect has three times its meteor's scale, so it covers its neighbours.
  over.GetTransform().SetLocalScale(meteor.GetTransform().LocalScale() * 3.0f);

  world.input().Press(0, world.ScreenOf(meteor));
  world.RunFrame();
  EXPECT_EQ(Touch(meteor).isHoldMeteor, GetParam().grabbed);
  EXPECT_EQ(Falls(meteor), !GetParam().grabbed);
  world.input().Release(0, world.ScreenOf(meteor));
  world.RunFrame();
}

INSTANTIATE_TEST_SUITE_P(
    GameTemplates, MeteorUnderSomethingTest,
    ::testing::Values(OverTheMeteor{"YellowStar", "YellowStar", false},
                      OverTheMeteor{"BlueStar", "BlueStar", false},
                      OverTheMeteor{"ShieldPickup", "Shield", false},
                      OverTheMeteor{"BlackHolePickup", "BlackHole", false},
                      OverTheMeteor{"AsteroidBreakEffect", "AsteroidPieces", true},
                      OverTheMeteor{"FireBreakEffect", "FirePieces", true},
                      OverTheMeteor{"IceBreakEffect", "IcePieces", true},
                      OverTheMeteor{"ToxicBreakEffect", "ToxicPieces", true},
                      OverTheMeteor{"GoldBreakEffect", "GoldPieces", true},
                      OverTheMeteor{"CrystalBreakEffect", "CrystalPieces", true}),
    CaseName());

TEST_F(MeteorTouchControllerTest, ABreakEffectNextToAMeteorNeverTakesItsTouchWhileItGrows) {
  MeteorData& meteor = world.Spawn({0, 0}, Level::Large);
  GameObject& effect = world.engine.GetWorld().Instantiate(
      world.library.GetTemplate("AsteroidPieces"), Vec3{0.8f, 0, 0}, 0.0f);
  effect.GetTransform().SetLocalScale(meteor.GetTransform().LocalScale() * 3.0f);
  // Turns false once the effect is gone, so the loop covers the effect's whole life without having
  // to know its length.
  const Ref<GameObject> alive(&effect);
  while (alive) {
    world.input().Press(0, world.ScreenOf(meteor));
    world.RunFrame();
    ASSERT_TRUE(Touch(meteor).isHoldMeteor) << "at " << world.engine.GetClock().GameTime();
    world.input().Release(0, world.ScreenOf(meteor));
    world.RunFrame();
  }
}

}  // namespace
}  // namespace meteors
