/*
 * Drives 2D bodies through fixed physics steps and checks the motion, shape queries and contact or
 * trigger reports that come out. A test spawns objects in the fixture's world, gives them bodies,
 * circles or boxes, calls Steps(n) and then reads the transform, the body or physics_. Where
 * reports matter, Probe records them under a name, and Take returns what has been recorded and
 * empties it for the next look. The expected distances rest on a kStep of 0.02 s, so 50 steps make
 * one second.
 */
#include "platform/physics/rigidbody_2d.h"

#include <gtest/gtest.h>

#include "platform/physics/physics_test.h"
#include "platform/scene/world.h"
#include "support/case_name.h"

namespace meteors::testing {
namespace {

using ::testing::ElementsAre;

class Rigidbody2DTest : public PhysicsTest {};

struct GravityCase {
  const char* name;
  float scale;
};

class Rigidbody2DGravityTest : public Rigidbody2DTest,
                               public ::testing::WithParamInterface<GravityCase> {};

TEST_P(Rigidbody2DGravityTest, FallsUnderGravityTimesItsScale) {
  const float scale = GetParam().scale;
  GameObject& ball = Spawn("Ball", {0, 0});
  Rigidbody2D& body = Body(ball, scale);
  Circle(ball, 0.25f);

  constexpr int kSteps = 50;
  Steps(kSteps);

  // Box2D integrates velocity first, then position, once per step.
  const float h = static_cast<float>(kStep);
  // With h = 0.02 and scale 1 the velocity after 50 steps is -10 * 0.02 * 50 = -10. Each step
  // moves by the velocity it has just raised, so step k falls k * 10 * h * h, and adding up k = 1
  // to 50 gives the factor 50 * 51 / 2. That makes y = -5.1, where the continuous formula would
  // say -5, far outside the tolerance.
  const float expectedVelocity = -10 * scale * h * kSteps;
  const float expectedY = -10 * scale * h * h * kSteps * (kSteps + 1) / 2;
  EXPECT_NEAR(body.Velocity().y, expectedVelocity, 1e-3f);
  EXPECT_NEAR(ball.GetTransform().Position().y, expectedY, 1e-3f);
  EXPECT_FLOAT_EQ(ball.GetTransform().Position().x, 0);
}

// Scale 0 expects no fall at all, and scale 2 expects twice the full values, -20 and -10.2, so the
// scale has to act linearly.
INSTANTIATE_TEST_SUITE_P(Scales, Rigidbody2DGravityTest,
                         ::testing::Values(GravityCase{"Weightless", 0.0f},
                                           GravityCase{"Half", 0.5f}, GravityCase{"Full", 1.0f},
                                           GravityCase{"Double", 2.0f}),
                         CaseName());

TEST_F(Rigidbody2DTest, WrittenVelocityHoldsWithoutGravity) {
  GameObject& ball = Spawn("Ball", {1, 2});
  Rigidbody2D& body = Body(ball, 0);
  Circle(ball, 0.25f);
  body.SetVelocity({3, -1.5f});

  // 25 steps are half a second: the ball goes 1.5 right and 0.75 down, from (1, 2) to (2.5, 1.25).
  Steps(25);

  EXPECT_FLOAT_EQ(body.Velocity().x, 3);
  EXPECT_FLOAT_EQ(body.Velocity().y, -1.5f);
  EXPECT_NEAR(ball.GetTransform().Position().x, 1 + 3 * 0.5f, 1e-4f);
  EXPECT_NEAR(ball.GetTransform().Position().y, 2 - 1.5f * 0.5f, 1e-4f);
}

TEST_F(Rigidbody2DTest, ABodyRemovedAtRunTimeStopsAtTheNextStepAndLeavesItsShapeInPlace) {
  GameObject& ball = Spawn("Ball", {0, 0});
  Rigidbody2D& body = Body(ball, 0);
  CircleCollider2D& circle = Circle(ball, 0.25f);
  body.SetVelocity({2, 0});
  Steps(5);
  const float x = ball.GetTransform().Position().x;
  ASSERT_GT(x, 0);

  // The ball has come 2 * 5 * 0.02 = 0.2 by now. Without its Rigidbody2D it must stay there, yet
  // the circle still counts as one body and is still found by a query at the place it stopped, not
  // where it was spawned.
  ball.RemoveComponent(body);
  Steps(5);

  EXPECT_FLOAT_EQ(ball.GetTransform().Position().x, x);
  EXPECT_EQ(physics_.BodyCount(), 1u);
  EXPECT_EQ(physics_.OverlapPoint({x, 0}), &circle);
}

TEST_F(Rigidbody2DTest, KinematicBodyMovesByItsVelocityOnly) {
  GameObject& platform = Spawn("Platform", {0, 0});
  // No gravity scale of zero is passed here, so gravity would show as a changed velocity if it
  // reached a kinematic body.
  Rigidbody2D& body = Body(platform);
  body.SetBodyType(RigidbodyType2D::Kinematic);
  Box(platform, {2, 0.2f});
  body.SetVelocity({0, 1});

  Steps(50);

  EXPECT_NEAR(platform.GetTransform().Position().y, 1, 1e-4f);
  EXPECT_FLOAT_EQ(body.Velocity().y, 1);
}

TEST_F(Rigidbody2DTest, AngularVelocityTurnsTheObjectUnlessRotationIsFrozen) {
  GameObject& free = Spawn("Free", {0, 0});
  Rigidbody2D& freeBody = Body(free, 0);
  Circle(free, 0.5f);
  // Placed 5 units away, so that the two circles of radius 0.5 do not touch and disturb each
  // other's rotation.
  GameObject& frozen = Spawn("Frozen", {5, 0});
  Rigidbody2D& frozenBody = Body(frozen, 0);
  frozenBody.SetFreezeRotation(true);
  Circle(frozen, 0.5f);
  // Angular velocity is in degrees per second, so 50 steps give a quarter turn.
  freeBody.SetAngularVelocity(90);
  frozenBody.SetAngularVelocity(90);

  Steps(50);

  EXPECT_NEAR(free.GetTransform().Rotation(), 90, 1e-2f);
  EXPECT_FLOAT_EQ(frozen.GetTransform().Rotation(), 0);
}

TEST_F(Rigidbody2DTest, PositionAndRotationWrittenToTheObjectTeleportTheBody) {
  GameObject& ball = Spawn("Ball", {0, 0});
  Rigidbody2D& body = Body(ball, 0);
  Circle(ball, 0.25f);
  body.SetVelocity({1, 0});
  Steps(5);

  // The z of 3 is not the simulation's to change: it has to survive the step that writes x and y
  // back.
  ball.GetTransform().SetPosition({10, 20, 3});
  ball.GetTransform().SetRotation(45);
  // The query sees the write in the same frame, before any step.
  EXPECT_NE(physics_.OverlapPoint({10, 20}), nullptr);
  Steps(1);

  // The teleport keeps the velocity, so the one step adds 1 * 0.02 to the new x.
  EXPECT_NEAR(ball.GetTransform().Position().x, 10 + kStep, 1e-4f);
  EXPECT_NEAR(ball.GetTransform().Position().y, 20, 1e-4f);
  EXPECT_FLOAT_EQ(ball.GetTransform().Position().z, 3);
  EXPECT_NEAR(ball.GetTransform().Rotation(), 45, 1e-3f);
  EXPECT_FLOAT_EQ(body.Velocity().x, 1);
}

TEST_F(Rigidbody2DTest, NothingMovesAtTimeScaleZero) {
  GameObject& ball = Spawn("Ball", {0, 5});
  Rigidbody2D& body = Body(ball);
  Circle(ball, 0.25f);
  Probe(ball, "ball");
  // The ball reaches down to y = 4.75 and the ground is centred on 4.8, so they overlap from the
  // start. At time scale zero even that overlap must not be reported.
  GameObject& ground = Spawn("Ground", {0, 4.8f});
  Box(ground, {4, 0.2f});
  body.SetVelocity({1, -1});
  engine_.GetClock().SetTimeScale(0);

  Steps(30);

  EXPECT_EQ(ball.GetTransform().Position(), Vec3(0, 5, 0));
  EXPECT_EQ(body.Velocity(), Vec2(1, -1));
  EXPECT_TRUE(Take().empty());

  engine_.GetClock().SetTimeScale(1);
  Steps(30);
  // One report for 30 steps: a lasting contact is told when it begins, not again in each step. The
  // ground has no probe, so only the ball's side shows up.
  EXPECT_THAT(Take(), ElementsAre("ball.contact(Ground)"));
}

TEST_F(Rigidbody2DTest, ADeactivatedBodyStandsStillAndComesBackWithItsVelocity) {
  GameObject& ball = Spawn("Ball", {0, 0});
  Rigidbody2D& body = Body(ball, 0);
  Circle(ball, 0.25f);
  body.SetVelocity({2, 0});
  Steps(10);
  const float x = ball.GetTransform().Position().x;

  ball.SetActive(false);
  // The body leaves the simulation at once, without waiting for a step.
  EXPECT_EQ(physics_.BodyCount(), 0u);
  Steps(10);
  EXPECT_FLOAT_EQ(ball.GetTransform().Position().x, x);

  ball.SetActive(true);
  Steps(10);
  EXPECT_NEAR(ball.GetTransform().Position().x, x + 2 * 10 * kStep, 1e-4f);
}

TEST_F(Rigidbody2DTest, ChildrenFollowTheirParentsBody) {
  GameObject& parent = Spawn("Parent", {0, 0});
  Rigidbody2D& body = Body(parent, 0);
  Circle(parent, 0.25f);
  GameObject& child = world_.CreateObject("Child");
  // The child has a collider but no body of its own. Its place comes from the parent's transform,
  // so after 10 steps at 5 units per second it is at (1, 2), and the query there shows that its
  // shape moved along too.
  child.SetParent(&parent, false);
  child.GetTransform().SetLocalPosition({0, 2, 0});
  CircleCollider2D& childCircle = Circle(child, 0.25f, true);
  body.SetVelocity({5, 0});

  Steps(10);

  const Vec3 position = child.GetTransform().Position();
  EXPECT_NEAR(position.x, 1, 1e-4f);
  EXPECT_NEAR(position.y, 2, 1e-4f);
  EXPECT_EQ(physics_.OverlapPoint({1, 2}), &childCircle);
}

TEST_F(Rigidbody2DTest, ACopyGetsABodyOfItsOwnWithTheSameMotion) {
  GameObject& ball = Spawn("Ball", {0, 0});
  Rigidbody2D& body = Body(ball, 0);
  Circle(ball, 0.25f);
  body.SetVelocity({1, 0});

  GameObject& copy = world_.Adopt(World::CopyDetached(ball));
  // Only the copy is moved to y = 3. The ball's y is checked at the end to show that the two do
  // not share a body, while the copy's x of 0.2 shows that the velocity was copied.
  copy.GetTransform().SetPosition({0, 3, 0});
  Steps(10);

  EXPECT_EQ(physics_.BodyCount(), 2u);
  EXPECT_NEAR(copy.GetTransform().Position().x, 10 * kStep, 1e-4f);
  EXPECT_NEAR(copy.GetTransform().Position().y, 3, 1e-4f);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0, 1e-4f);
}

// A fast body meets a thin target placed across its path at x = 5.
enum class Target { StaticWall, TriggerWall, SmallBody };

struct TargetCase {
  const char* name;
  Target target;
};

class NoTunnellingTest : public Rigidbody2DTest,
                         public ::testing::WithParamInterface<TargetCase> {};

// At 200 units per second the meteor covers 4 units a step, from 0 to 4 to 8, and would never be
// found overlapping a target at x = 5 if only the end positions were tested.
TEST_P(NoTunnellingTest, AMeteorThrownAt200UnitsPerSecondMeetsAThinTarget) {
  GameObject& meteor = Spawn("Meteor", {0, 0});
  Rigidbody2D& body = Body(meteor, 0);
  Circle(meteor, 0.1f);
  Probe(meteor, "meteor");
  GameObject& target = Spawn("Target", {5, 0});
  switch (GetParam().target) {
    case Target::StaticWall:
      Box(target, {0.1f, 4});
      break;
    case Target::TriggerWall:
      Box(target, {0.1f, 4}, true);
      break;
    case Target::SmallBody:
      Body(target, 0);
      Circle(target, 0.05f);
      break;
  }
  Probe(target, "target");
  body.SetVelocity({200, 0});

  Steps(10);

  const bool trigger = GetParam().target == Target::TriggerWall;
  const std::string kind = trigger ? "trigger" : "contact";
  // Each side hears of the meeting exactly once, even when the meteor has jumped right over the
  // trigger.
  EXPECT_THAT(Take(), ElementsAre("meteor." + kind + "(Target)", "target." + kind + "(Meteor)"));
  if (trigger) {
    EXPECT_GT(meteor.GetTransform().Position().x, 5);
  } else {
    // Compared with the target's present position and not with 5, because the small body can
    // itself be pushed along by the hit.
    EXPECT_LT(meteor.GetTransform().Position().x, target.GetTransform().Position().x);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, NoTunnellingTest,
                         ::testing::Values(TargetCase{"StaticWall", Target::StaticWall},
                                           TargetCase{"TriggerWall", Target::TriggerWall},
                                           TargetCase{"SmallBody", Target::SmallBody}),
                         CaseName());

// Two meteors jump over a thin trigger in the same sub-step; a body made between them
// has gone. The crossings come in the order of Box2D's body list, newest body first.
TEST_F(Rigidbody2DTest, TriggersJumpedOverInOneSubStepAreReportedNewestBodyFirst) {
  GameObject& wall = Spawn("Wall", {5, 0});
  Box(wall, {0.1f, 10}, true);
  Probe(wall, "wall");
  // Makes a probed meteor at rest and returns its body, so that both can be given their velocity
  // later, at the same moment.
  const auto thrown = [&](const char* name, float y) -> Rigidbody2D& {
    GameObject& meteor = Spawn(name, {0, y});
    Rigidbody2D& body = Body(meteor, 0);
    Circle(meteor, 0.1f);
    Probe(meteor, name);
    return body;
  };
  Rigidbody2D& first = thrown("First", 1);
  GameObject& gone = Spawn("Gone", {0, -3});
  Body(gone, 0);
  Circle(gone, 0.1f);
  Rigidbody2D& second = thrown("Second", -1);
  world_.Destroy(gone);
  // This step runs with everything at rest, and Take then discards any earlier reports, so the
  // check below sees only the crossings.
  Steps(1);
  Take();
  first.SetVelocity({200, 0});
  second.SetVelocity({200, 0});

  // The first step brings both meteors from 0 to 4 and the second carries them over x = 5
  // together.
  Steps(2);

  EXPECT_THAT(Take(), ElementsAre("wall.trigger(Second)", "Second.trigger(Wall)",
                                  "wall.trigger(First)", "First.trigger(Wall)"));
}

}  // namespace
}  // namespace meteors::testing
