/*
 * Feeds NaN, infinite and huge finite values into transforms, colliders, bodies, gravity and
 * queries, and checks that they are refused and counted while the simulation stays finite. Each
 * case is a function that writes one kind of bad value to a ball already being simulated; the
 * shared test then steps on, runs a query and inspects the ball. A separate test holds the other
 * side of the bargain: large but usable values pass unchanged and leave the counter at zero.
 */
#include "platform/physics/physics_input_guard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/physics/physics_test.h"
#include "support/case_name.h"

namespace meteors::testing {
namespace {

// NaN compares false with every number, so a range check of the form "x > limit" does not catch
// it; infinity does fail such a check.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A falling ball on a body, and a value that would trip one of Box2D's assertions (or
// overflow its arithmetic) written to it or to the world.
struct BadInput {
  const char* name;
  std::function<void(GameObject& ball, Rigidbody2D& body, PhysicsWorld& physics)> write;
};

class PhysicsInputGuardTest : public PhysicsTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(PhysicsInputGuardTest, ABadValueNeverReachesBox2DAndTheBallStaysFinite) {
  GameObject& ball = Spawn("Ball", {1, 2});
  Rigidbody2D& body = Body(ball);
  Circle(ball, 0.5f);
  // Steps before the write let the ball start falling, so the bad value arrives in a running
  // simulation and not during setup.
  Steps(2);

  GetParam().write(ball, body, physics_);
  Steps(5);
  std::vector<Ref<Collider2D>> found;
  // The query's result is not checked. It is here to search the world after the bad write, in
  // addition to stepping it.
  physics_.OverlapCircle({1, 2}, 10, LayerMask::All(), found);

  // Finite results alone could mean that the value happened to do no harm; the counter shows that
  // it was noticed and turned away.
  EXPECT_GT(physics_.RefusedInputs(), 0u);
  const Vec3 at = ball.GetTransform().Position();
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << at.x << ", " << at.y;
  EXPECT_TRUE(std::isfinite(body.Velocity().x) && std::isfinite(body.Velocity().y));
}

INSTANTIATE_TEST_SUITE_P(
    Values, PhysicsInputGuardTest,
    ::testing::Values(
        BadInput{"PositionNotANumber",
                 [](GameObject& ball, Rigidbody2D&, PhysicsWorld&) {
                   ball.GetTransform().SetPosition({kNaN, 0, 0});
                 }},
        BadInput{"PositionPastFloatArithmetic",
                 [](GameObject& ball, Rigidbody2D&, PhysicsWorld&) {
                   // Finite, but close to the float maximum of about 3.4e38: doubling or squaring
                   // it gives infinity, so testing the input with isfinite alone would let it
                   // through.
                   ball.GetTransform().SetPosition({3e38f, -3e38f, 0});
                 }},
        BadInput{"RotationInfinite",
                 [](GameObject& ball, Rigidbody2D&, PhysicsWorld&) {
                   ball.GetTransform().SetRotation(kInfinity);
                 }},
        BadInput{"ScaleInfinite",
                 [](GameObject& ball, Rigidbody2D&, PhysicsWorld&) {
                   ball.GetTransform().SetLocalScale({kInfinity, 1, 1});
                 }},
        BadInput{"RadiusNotANumber",
                 [](GameObject& ball, Rigidbody2D&, PhysicsWorld&) {
                   ball.GetComponent<CircleCollider2D>()->SetRadius(kNaN);
                 }},
        BadInput{"BoxSizePastFloatArithmetic",
                 [](GameObject& ball, Rigidbody2D&, PhysicsWorld&) {
                   // With the circle off, the oversized box is the ball's only enabled collider.
                   ball.GetComponent<CircleCollider2D>()->SetEnabled(false);
                   ball.AddComponent<BoxCollider2D>()->SetSize({3e38f, 1});
                 }},
        BadInput{"VelocityInfinite",
                 [](GameObject&, Rigidbody2D& body, PhysicsWorld&) {
                   body.SetVelocity({0, -kInfinity});
                 }},
        BadInput{"VelocityPastFloatArithmetic",
                 [](GameObject&, Rigidbody2D& body, PhysicsWorld&) {
                   body.SetVelocity({3e38f, 3e38f});
                 }},
        BadInput{"AngularVelocityNotANumber", [](GameObject&, Rigidbody2D& body,
                                                 PhysicsWorld&) { body.SetAngularVelocity(kNaN); }},
        BadInput{
            "GravityScalePastFloatArithmetic",
            [](GameObject&, Rigidbody2D& body, PhysicsWorld&) { body.SetGravityScale(3e38f); }},
        BadInput{"VelocityOfABodyOutsideTheWorld",
                 [](GameObject& ball, Rigidbody2D& body, PhysicsWorld&) {
                   // The velocity is written while the ball is inactive, so the value must still
                   // be caught when activation brings the body back.
                   ball.SetActive(false);
                   body.SetVelocity({kNaN, 0});
                   ball.SetActive(true);
                 }},
        BadInput{"GravityInfinite",
                 [](GameObject&, Rigidbody2D&, PhysicsWorld& physics) {
                   physics.SetGravity({0, -kInfinity});
                 }},
        BadInput{"QueryAtNoNumber",
                 [](GameObject&, Rigidbody2D&, PhysicsWorld& physics) {
                   std::vector<Ref<Collider2D>> found;
                   // A refused query still has to give an ordinary answer: no colliders found
                   // here, and a null collider from the point query below.
                   EXPECT_EQ(physics.OverlapCircle({kNaN, 0}, 1, LayerMask::All(), found), 0u);
                   EXPECT_EQ(physics.OverlapPoint({0, kInfinity}), nullptr);
                 }}),
    CaseName());

class PhysicsInputWithinReachTest : public PhysicsTest {};

TEST_F(PhysicsInputWithinReachTest, PassesUnchangedAndUncounted) {
  // Coordinates of 1e5 and a radius of 1e4 are large but must be accepted, which keeps the guard
  // from being tightened too far.
  GameObject& ball = Spawn("Ball", {1e5f, -1e5f});
  Rigidbody2D& body = Body(ball, 0);
  Circle(ball, 1e4f);
  body.SetVelocity({-100, 0});
  Steps(1);

  EXPECT_EQ(physics_.RefusedInputs(), 0u);
  EXPECT_FLOAT_EQ(body.Velocity().x, -100);
  // One step at -100 units per second is expected to move the ball by 2, which is 0.02 seconds of
  // travel. Neighbouring floats near 1e5 are about 0.008 apart, so the tolerance of 0.01 leaves
  // room for little more than one rounding step.
  EXPECT_NEAR(ball.GetTransform().Position().x, 1e5f - 2, 0.01f);
}

}  // namespace
}  // namespace meteors::testing
