/*
 * Checks that colliders keep their physics shapes in line with their object's transform, size,
 * rigidbody and active state. The tests build objects with the helpers of PhysicsTest, move or
 * change them, and then ask either where a shape is, through overlap queries, or what met, through
 * the events that Take returns after some steps. Queries must follow a change at once, while
 * contacts are found by stepping, so the place of each Steps call matters. An event such as
 * "star.trigger(Center)" names the object whose probe heard it and then the other one.
 */
#include "platform/physics/collider_2d.h"

#include <gtest/gtest.h>

#include "platform/physics/physics_test.h"
#include "support/case_name.h"

namespace meteors::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Collider2DTest : public PhysicsTest {};

struct ScaleCase {
  const char* name;
  Vec3 scale;
  Vec2 inside;   // a point just inside the scaled shape
  Vec2 outside;  // a point just outside it
};

class CircleScaleTest : public Collider2DTest, public ::testing::WithParamInterface<ScaleCase> {};

// A circle of radius 1 offset by (1, 0) at the origin.
TEST_P(CircleScaleTest, RadiusFollowsTheLargerScaleAxisAndOffsetEachAxis) {
  GameObject& meteor = Spawn("Meteor", {0, 0});
  meteor.GetTransform().SetLocalScale(GetParam().scale);
  CircleCollider2D& circle = Circle(meteor, 1);
  circle.SetOffset({1, 0});

  EXPECT_TRUE(circle.OverlapPoint(GetParam().inside));
  EXPECT_FALSE(circle.OverlapPoint(GetParam().outside));
}

// Worked through for StretchedAlongX: the larger axis gives a radius of 2, and the offset moves
// the center to 2, 0, so 1.95 above it is inside and 2.05 is not. Mirroring moves the center to
// -1, 0 but keeps the radius at 1. With a scale of 0 the shape shrinks almost to a point, and the
// origin must still hit it.
INSTANTIATE_TEST_SUITE_P(
    Scales, CircleScaleTest,
    ::testing::Values(ScaleCase{"Unscaled", {1, 1, 1}, {1.95f, 0}, {2.05f, 0}},
                      ScaleCase{"Shrunk", {0.32f, 0.32f, 0}, {0.32f, 0.3f}, {0.32f, 0.34f}},
                      ScaleCase{"StretchedAlongX", {2, 0.5f, 1}, {2, 1.95f}, {2, 2.05f}},
                      ScaleCase{"MirroredInX", {-1, 1, 1}, {-1.95f, 0}, {0.05f, 0}},
                      ScaleCase{"ScaledToNothing", {0, 0, 0}, {0, 0}, {0.01f, 0}}),
    CaseName());

TEST_F(Collider2DTest, BoxSizeAndOffsetScaleAlongEachAxisAndTurnWithTheObject) {
  GameObject& base = Spawn("Base", {0, 0});
  // The box of 4 x 0.5 becomes 2 x 1, which reaches 1 to each side and 0.5 up and down.
  base.GetTransform().SetLocalScale({0.5f, 2, 1});
  BoxCollider2D& box = Box(base, {4, 0.5f});

  EXPECT_TRUE(box.OverlapPoint({0.95f, 0.45f}));
  EXPECT_FALSE(box.OverlapPoint({1.05f, 0}));
  EXPECT_FALSE(box.OverlapPoint({0, 0.55f}));

  // A quarter turn swaps the two reaches, so 0.95 is now inside along y and outside along x.
  base.GetTransform().SetRotation(90);
  EXPECT_TRUE(box.OverlapPoint({0, 0.95f}));
  EXPECT_FALSE(box.OverlapPoint({0.95f, 0}));
}

TEST_F(Collider2DTest, ShapesFollowRunTimeWritesOfSizeRadiusAndScale) {
  GameObject& effect = Spawn("Effect", {0, 0});
  CircleCollider2D& circle = Circle(effect, 0.5f);
  GameObject& base = Spawn("Base", {10, 0});
  BoxCollider2D& box = Box(base, {1, 1});

  // No step runs between the writes and the queries. The box of width 6 around x = 10 reaches to
  // 13, so 12.9 hits it.
  circle.SetRadius(2);
  box.SetSize({6, 1});
  EXPECT_EQ(physics_.OverlapPoint({1.9f, 0}), &circle);
  EXPECT_EQ(physics_.OverlapPoint({12.9f, 0}), &box);

  // The set radius of 2 is halved to 1, so 1.9 falls outside and 0.9 stays inside.
  effect.GetTransform().SetLocalScale({0.5f, 0.5f, 0});
  EXPECT_EQ(physics_.OverlapPoint({1.9f, 0}), nullptr);
  EXPECT_EQ(physics_.OverlapPoint({0.9f, 0}), &circle);
}

TEST_F(Collider2DTest, AGrowingShapeDoesNotBeginItsContactsAgain) {
  GameObject& effect = Spawn("Effect", {0, 0});
  CircleCollider2D& circle = Circle(effect, 0.5f, true);
  Probe(effect, "effect");
  GameObject& meteor = Spawn("Meteor", {0.2f, 0});
  Body(meteor, 0);
  Circle(meteor, 0.2f);

  // Radius and scale both change before each step while the meteor stays within the circle. A
  // contact that was dropped and made anew with the shape would add further trigger events to the
  // single one expected.
  for (int i = 0; i < 10; ++i) {
    circle.SetRadius(circle.Radius() + 0.05f);
    effect.GetTransform().SetLocalScale({1 + 0.1f * i, 1 + 0.1f * i, 0});
    Steps(1);
  }

  EXPECT_THAT(Take(), ElementsAre("effect.trigger(Meteor)"));
}

TEST_F(Collider2DTest, ARigidbodyTakesTheCollidersOfItsObjectWhateverTheOrder) {
  GameObject& first = Spawn("ColliderFirst", {0, 0});
  Circle(first, 0.5f);
  Body(first);
  GameObject& second = Spawn("BodyFirst", {5, 0});
  Body(second);
  CircleCollider2D& circle = Circle(second, 0.5f);

  // One body for each object: a collider added before its rigidbody must not keep a separate body.
  EXPECT_EQ(physics_.BodyCount(), 2u);
  EXPECT_NE(circle.AttachedRigidbody(), nullptr);
  Steps(10);
  EXPECT_LT(first.GetTransform().Position().y, 0);
  EXPECT_LT(second.GetTransform().Position().y, 0);
}

TEST_F(Collider2DTest, DisablingTheRigidbodyLeavesTheColliderStandingStill) {
  GameObject& meteor = Spawn("Meteor", {0, 0});
  Rigidbody2D& body = Body(meteor);
  CircleCollider2D& circle = Circle(meteor, 0.5f);
  Steps(5);
  const float y = meteor.GetTransform().Position().y;

  // The collider must stay in the world at the height reached so far, without a rigidbody to move
  // it.
  body.SetEnabled(false);
  Steps(5);

  EXPECT_EQ(circle.AttachedRigidbody(), nullptr);
  EXPECT_FLOAT_EQ(meteor.GetTransform().Position().y, y);
  EXPECT_EQ(physics_.OverlapPoint({0, y}), &circle);
}

TEST_F(Collider2DTest, DeactivationLeavesQueriesAndContactsAtOnceAndActivationComesBack) {
  GameObject& area = Spawn("Area", {0, 0});
  BoxCollider2D& box = Box(area, {2, 2}, true);
  Probe(area, "area");
  GameObject& meteor = Spawn("Meteor", {0, 0});
  Body(meteor, 0);
  CircleCollider2D& circle = Circle(meteor, 0.2f);
  Steps(2);
  EXPECT_THAT(Take(), ElementsAre("area.trigger(Meteor)"));

  meteor.SetActive(false);
  // Asked before any step, so the meteor's circle has to leave the queries with the call itself.
  EXPECT_EQ(physics_.OverlapPoint({0, 0}), &box);
  std::vector<Ref<Collider2D>> found;
  physics_.OverlapCircle({0, 0}, 0.1f, LayerMask::All(), found);
  EXPECT_EQ(found.size(), 1u);
  Steps(5);
  EXPECT_THAT(Take(), IsEmpty());

  meteor.SetActive(true);
  // The query replaces what the list held: it had one entry and now has two, not three.
  physics_.OverlapCircle({0, 0}, 0.1f, LayerMask::All(), found);
  EXPECT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1], &circle);
  Steps(2);
  // Coming back counts as a new meeting, so the trigger is reported a second time.
  EXPECT_THAT(Take(), ElementsAre("area.trigger(Meteor)"));
}

TEST_F(Collider2DTest, ARemovedColliderLeavesTheWorld) {
  GameObject& meteor = Spawn("Meteor", {0, 0});
  CircleCollider2D& circle = Circle(meteor, 0.5f);
  ASSERT_EQ(physics_.OverlapPoint({0, 0}), &circle);

  meteor.RemoveComponent(circle);

  EXPECT_EQ(physics_.OverlapPoint({0, 0}), nullptr);
  Steps(1);
  EXPECT_EQ(physics_.BodyCount(), 0u);
}

TEST_F(Collider2DTest, ATriggerMovedByPositionMeetsAColliderWithoutBody) {
  GameObject& star = Spawn("Star", {-3, 0});
  Circle(star, 0.3f, true);
  Probe(star, "star");
  GameObject& center = Spawn("Center", {0, 0});
  Circle(center, 0.5f);
  Probe(center, "center");

  // The star moves from -3 to 1.5 in steps of 0.5. The radii add up to 0.8, so it touches from
  // -0.5 to 0.5 and is past the center afterwards; each side hears of the meeting once.
  for (int i = 0; i < 10; ++i) {
    star.GetTransform().SetPosition({-3 + 0.5f * i, 0, 0});
    Steps(1);
  }

  EXPECT_THAT(Take(), ElementsAre("star.trigger(Center)", "center.trigger(Star)"));
}

TEST_F(Collider2DTest, TwoSolidCollidersWithoutBodiesNeverMeet) {
  GameObject& wall = Spawn("Wall", {0, 0});
  Box(wall, {1, 1});
  Probe(wall, "wall");
  GameObject& shield = Spawn("Shield", {3, 0});
  Circle(shield, 0.5f);
  Probe(shield, "shield");

  // The two shapes now overlap, but neither is a trigger and neither object has a rigidbody, so no
  // event may come.
  shield.GetTransform().SetPosition({0.2f, 0, 0});
  Steps(3);

  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Collider2DTest, ShapesOfOneObjectNeverMeetButAChildsDo) {
  // Without a body, each shape has one of its own: the trigger's moves, the box's does not.
  GameObject& tower = Spawn("Tower", {0, 0});
  Box(tower, {1, 1});
  // This circle covers x from -0.7 to -0.1 and so overlaps the tower's own box, but not the
  // beacon, which starts at 0.3.
  Circle(tower, 0.3f, true).SetOffset({-0.4f, 0});
  Probe(tower, "tower");
  auto beacon = std::make_unique<GameObject>("Beacon");
  beacon->GetTransform().SetLocalPosition({0.5f, 0, 0});
  Circle(*beacon, 0.2f, true);
  Probe(*beacon, "beacon");
  // Hands the beacon over to the tower, which leaves the local pointer null.
  tower.AddChild(std::move(beacon));

  Steps(3);

  // The beacon's trigger meets the tower's box and both hear of it; no event names the tower on
  // both sides.
  EXPECT_THAT(Take(), ElementsAre("tower.trigger(Beacon)", "beacon.trigger(Tower)"));
}

}  // namespace
}  // namespace meteors::testing
