/*
 * Runs a black hole through game frames and checks how long it lasts, how it pulls meteors, stars
 * and plain objects, and what state it leaves them in. The tests place objects in a
 * BlackHoleWorld, call Pickup to switch the black hole on through the power-up manager, then step
 * frames and read positions, enabled motions, scale and score. Lifetimes are measured in game time
 * from a start read just before the pickup, so it must be read again for a second black hole. The
 * parameterized suite shares the fixture and checks which motion a meteor has once the black hole
 * ends.
 */
#include "pickups/black_hole_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "meteors/meteor_movement_controller.h"
#include "meteors/ricochet_meteor_controller.h"
#include "meteors/teleportation_meteor_controller.h"
#include "pickups/black_hole_world.h"
#include "pickups/star_movement_controller.h"
#include "platform/physics/circle_collider_2d.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using testing::BlackHoleWorld;

constexpr float kTolerance = 1e-3f;

class BlackHoleControllerTest : public ::testing::Test {
 protected:
  double Now() { return world.GameTime(); }
  // Frames until `seconds` of game time have passed since `start`.
  void RunUntil(double start, double seconds) {
    while (Now() - start < seconds - BlackHoleWorld::kFrameSeconds / 2) world.RunFrame();
  }
  // A still object on the meteors' layer with a picture child and none of the motions.
  GameObject& Stone(Vec2 at) {
    GameObject& stone = world.engine.GetWorld().CreateObject("Stone");
    stone.SetLayer(GameLayers::kMeteors);
    stone.GetTransform().SetPosition({at.x, at.y, 0});
    stone.AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    // The shrink test reaches this picture as Child(0), so it has to stay the first child added.
    stone.AddChild(std::make_unique<GameObject>("Picture"));
    return stone;
  }

  BlackHoleWorld world;
};

TEST_F(BlackHoleControllerTest, WithNothingInRangeItSwitchesOffAfterEightSeconds) {
  const double start = Now();
  world.Pickup();
  ASSERT_TRUE(world.On());
  // No frame has run since the pickup, so nothing has been counted down yet and the value can be
  // compared as exactly 8.
  EXPECT_FLOAT_EQ(world.controller->remainingLifeSpan, 8);
  RunUntil(start, 7.9);
  EXPECT_TRUE(world.On());
  RunUntil(start, 8.1);
  EXPECT_FALSE(world.On());
}

TEST_F(BlackHoleControllerTest, ASecondPickupWithThreeSecondsLeftLeavesEleven) {
  const double start = Now();
  world.Pickup();
  RunUntil(start, 5);
  // The countdown is a sum over many frames, hence a tolerance: 8 - 5 leaves 3, and the second
  // pickup adds a full 8 to that, giving 11 instead of resetting to 8.
  ASSERT_NEAR(world.controller->remainingLifeSpan, 3, kTolerance);
  world.Pickup();
  EXPECT_NEAR(world.controller->remainingLifeSpan, 11, kTolerance);
  EXPECT_TRUE(world.On());
}

TEST_F(BlackHoleControllerTest, APickupAfterTheEndStartsAFreshBlackHole) {
  world.Pickup();
  while (world.On()) world.RunFrame();

  // The start is read after the first black hole has ended, so the 7.9 and 8.1 second checks
  // measure the second one alone.
  const double start = Now();
  world.Pickup();
  ASSERT_TRUE(world.On()) << "the second pickup brings it back";
  EXPECT_FLOAT_EQ(world.controller->remainingLifeSpan, 8);
  RunUntil(start, 7.9);
  EXPECT_TRUE(world.On());
  RunUntil(start, 8.1);
  EXPECT_FALSE(world.On());
}

TEST_F(BlackHoleControllerTest, APulledMeteorIsDrawnInTurnedToFaceItAndBreaksOnTheCentre) {
  MeteorData& meteor = world.Spawn({2, 0});
  // The score is compared as a difference, so whatever it held before the pickup does not matter.
  const int scoreBefore = world.score.IntegerValue();
  world.Pickup();
  world.RunFrame();
  const Vec2 at = BlackHoleWorld::PositionOf(meteor);
  EXPECT_FALSE(meteor.GetComponent<MeteorMovementController>()->Enabled());
  // One frame at that speed covers about 0.1 units, so the meteor should be near 1.9; asking for
  // less than 1.91 leaves room for rounding.
  EXPECT_LT(at.Length(), 2 - 0.09f) << "5 units a second towards the centre";
  // The meteor sits on the positive x side, so the direction to the centre is (-1, 0) and checking
  // x alone settles the facing.
  const Vec2 down = -meteor.GetTransform().Up();
  EXPECT_NEAR(down.x, -1, kTolerance) << "its downward axis points at the centre";

  // Two units at 5 units a second take 0.4 seconds, so one second is enough to reach the centre
  // and break there.
  world.RunGameSeconds(1);
  EXPECT_FALSE(meteor.Object().ActiveSelf());
  EXPECT_EQ(world.score.IntegerValue() - scoreBefore, meteor.ScoreValue);
}

TEST_F(BlackHoleControllerTest, APulledStarIsCollectedOnTheCentreAndCredited) {
  // The manager keeps the level count read below, so it is added before the star can be collected.
  world.AddManager();
  StarData& star = world.SpawnStar("YellowStar", {-2, 1, 0});
  world.Pickup();
  world.RunGameSeconds(1);
  EXPECT_FALSE(star.Object().ActiveSelf());
  EXPECT_EQ(world.manager->GetLevelCollectedStars(), 1);
  EXPECT_EQ(world.total.IntegerValue(), 1);
}

TEST_F(BlackHoleControllerTest, AnObjectWithoutMotionsIsMovedStoppingOnTheCentreAndFacesTheParent) {
  // Raising the black hole one unit above its holder separates the two points, so facing the
  // holder at (0, 0) can be told from facing the centre at (0, 1).
  world.blackHole->GetTransform().SetLocalPosition({0, 1, 0});
  GameObject& far = Stone({2, 1});
  // This stone is 0.05 from the centre, less than the 0.1 the far stone moves in one frame. A full
  // step would carry it past to x -0.05, so ending exactly at x 0 shows that the step is cut
  // short.
  GameObject& near = Stone({0.05f, 1});
  world.Pickup();
  world.RunFrame();
  EXPECT_NEAR(far.GetTransform().Position().x, 1.9f, kTolerance);
  EXPECT_NEAR(far.GetTransform().Position().y, 1, kTolerance);
  EXPECT_EQ(near.GetTransform().Position(), (Vec3{0, 1, 0})) << "it stops on the centre";
  for (const GameObject* pulled : {&far, &near}) {
    const Vec2 down = -pulled->GetTransform().Up();
    // For the far stone at (1.9, 1) this is about (-0.88, -0.47), while the direction to the black
    // hole's centre would be (-1, 0).
    const Vec2 toParent = (Vec2{0, 0} - pulled->GetTransform().Position().XY()).Normalized();
    EXPECT_NEAR(down.x, toParent.x, kTolerance) << pulled->Name();
    EXPECT_NEAR(down.y, toParent.y, kTolerance) << "it faces the holder, not the centre";
  }
}

TEST_F(BlackHoleControllerTest, AnObjectCarriedOutOfTheCircleKeepsItsMotionOff) {
  // Set before the pickup, which starts the countdown from it; the short life keeps the wait for
  // the end brief.
  world.controller->lifeSpan = 0.3f;
  MeteorData& carried = world.Spawn({2.5f, 0});
  world.Pickup();
  world.RunFrames(3);
  ASSERT_FALSE(carried.GetComponent<MeteorMovementController>()->Enabled());
  // The meteor is moved away by hand while its motion is off, so it is out of reach when the black
  // hole ends and is not among the objects whose motion is given back.
  carried.GetTransform().SetPosition({6, 0, 0});
  while (world.On()) world.RunFrame();
  EXPECT_FALSE(carried.GetComponent<MeteorMovementController>()->Enabled());
}

TEST_F(BlackHoleControllerTest, PausedItNeitherPullsNorAges) {
  GameObject& stone = Stone({2, 0});
  world.Pickup();
  world.RunFrames(5);
  // Five frames first let the pull and the countdown get going, so the values held during the
  // pause are not just the starting ones. The stone has then moved about 0.5 of its 2 units and
  // still has room to move if the pause failed to stop it.
  const Vec3 at = stone.GetTransform().Position();
  const float left = world.controller->remainingLifeSpan;
  world.engine.GetClock().SetTimeScale(0);
  world.RunFrames(600);
  EXPECT_EQ(stone.GetTransform().Position(), at);
  EXPECT_FLOAT_EQ(world.controller->remainingLifeSpan, left);
  EXPECT_TRUE(world.On());
  world.engine.GetClock().SetTimeScale(1);
}

TEST_F(BlackHoleControllerTest, APulledPictureShrinksNearTheCentreAndGetsItsSizeBackOutOfReach) {
  GameObject& stone = Stone({2.5f, 0});
  const Transform& picture = stone.Child(0)->GetTransform();
  world.Pickup();
  // Ten frames bring the stone in by about one unit, from 2.5 to 1.5, close enough for the picture
  // to be visibly smaller but not yet gone.
  world.RunFrames(10);
  const float near = picture.LocalScale().x;
  EXPECT_LT(near, 0.9f);
  EXPECT_GT(near, 0);
  EXPECT_EQ(stone.GetTransform().LocalScale(), (Vec3{1, 1, 1})) << "the body keeps its size";
  stone.GetTransform().SetPosition({6, 0, 0});
  world.RunFrame();
  EXPECT_EQ(picture.LocalScale(), (Vec3{1, 1, 1}));

  // The size is restored in two situations: above, on the first frame out of reach, and here, when
  // the black hole ends with the stone still within it. The stone is shrunk again first, or the
  // last check would pass without anything being given back.
  stone.GetTransform().SetPosition({2, 0, 0});
  world.RunFrames(5);
  ASSERT_LT(picture.LocalScale().x, 1);
  while (world.On()) world.RunFrame();
  EXPECT_EQ(picture.LocalScale(), (Vec3{1, 1, 1})) << "given back when the black hole ends";
}

// At the end, what is still in reach gets back the first motion it carries.
struct ReleaseCase {
  const char* name;
  // Name of the meteor kind handed to Spawn.
  const char* kind;
  // The three flags are the enabled states expected after the end; false also covers a motion the
  // meteor does not carry.
  bool plainFallBack;
  bool ricochetBack;
  bool teleportBack;
};

class BlackHoleReleaseTest : public BlackHoleControllerTest,
                             public ::testing::WithParamInterface<ReleaseCase> {};

// A meteor without the component yields a null pointer, and absentAs is returned in its place.
// With absentAs false, a missing motion reads the same as one that is switched off, so one set of
// checks serves all three kinds.
template <class T>
bool EnabledIfPresent(const MeteorData& meteor, bool absentAs) {
  const T* component = meteor.GetComponent<T>();
  return component ? component->Enabled() : absentAs;
}

TEST_P(BlackHoleReleaseTest, AMeteorStillInReachGetsExactlyOneMotionBack) {
  const ReleaseCase& given = GetParam();
  // In 0.2 seconds at 5 units a second the meteor comes in by about one unit, from 2.5 to 1.5. A
  // longer life could let it reach the centre and break, leaving no motion to check.
  world.controller->lifeSpan = 0.2f;
  MeteorData& meteor = world.Spawn(given.kind, {2.5f, 0});
  world.Pickup();
  world.RunFrame();
  EXPECT_FALSE(EnabledIfPresent<MeteorMovementController>(meteor, false));
  EXPECT_FALSE(EnabledIfPresent<RicochetMeteorController>(meteor, false));
  EXPECT_FALSE(EnabledIfPresent<TeleportationMeteorController>(meteor, false));
  while (world.On()) world.RunFrame();
  ASSERT_TRUE(meteor.Object().ActiveSelf()) << "still in reach, not yet on the centre";
  EXPECT_EQ(EnabledIfPresent<MeteorMovementController>(meteor, false), given.plainFallBack);
  EXPECT_EQ(EnabledIfPresent<RicochetMeteorController>(meteor, false), given.ricochetBack);
  EXPECT_EQ(EnabledIfPresent<TeleportationMeteorController>(meteor, false), given.teleportBack);
}

// The three kinds expect the same result: the plain fall comes back, while a ricochet or teleport
// motion stays off.
INSTANTIATE_TEST_SUITE_P(Kinds, BlackHoleReleaseTest,
                         ::testing::Values(ReleaseCase{"Plain", "NormalMeteor", true, false, false},
                                           ReleaseCase{"RicochetGetsOnlyThePlainFall",
                                                       "RicochetMeteor", true, false, false},
                                           ReleaseCase{"TeleportStaysOff", "TeleportationMeteor",
                                                       true, false, false}),
                         CaseName());

}  // namespace
}  // namespace meteors
