/*
 * Checks the arithmetic between local and world poses, and that world poses stay right when an
 * object or one of its ancestors changes. A child's position is scaled, turned and shifted by its
 * parent's pose, and setting a world value works back to the local one. Tests place a parent, act
 * on a child and compare with values worked out by hand. Others ask for a pose before changing the
 * tree, so that a remembered result which missed the change would show.
 */
#include "platform/scene/transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/case_name.h"
#include "support/lifecycle_recorder.h"

namespace meteors::testing {
namespace {

// Turning by an angle brings in float rounding, so poses are compared within this distance and not
// for equality.
constexpr float kNear = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kNear);
  EXPECT_NEAR(actual.y, expected.y, kNear);
  EXPECT_NEAR(actual.z, expected.z, kNear);
}

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, kNear);
  EXPECT_NEAR(actual.y, expected.y, kNear);
}

class TransformTest : public LifecycleTest {
 protected:
  // A root at `position`, turned by `degrees`, scaled by `scale`, with one child.
  GameObject& Parent(Vec3 position, float degrees, Vec3 scale) {
    GameObject& parent = Spawn("Parent");
    Transform& t = parent.GetTransform();
    t.SetPosition(position);
    t.SetRotation(degrees);
    t.SetLocalScale(scale);
    parent.AddChild(Detached("Child"));
    return parent;
  }
};

TEST_F(TransformTest, WorldPoseComposesTheParentsPositionRotationAndScale) {
  GameObject& parent = Parent({1, 2, 3}, 90, {2, 2, 1});
  Transform& child = parent.Child(0)->GetTransform();
  child.SetLocalPosition({1, 0, 4});
  child.SetLocalRotation(30);
  // Local (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by (1, 2) to (1,
  // 4); z is 3 + 4 = 7.
  ExpectNear(child.Position(), {1, 4, 7});
  EXPECT_NEAR(child.Rotation(), 120, kNear);
  ExpectNear(child.LossyScale(), {2, 2, 1});

  child.SetPosition({5, 6, 0});
  // The way back: (5, 6) less (1, 2) is (4, 4), turned by -90 degrees is (4, -4), and halved is
  // (2, -2); z is 0 - 3.
  ExpectNear(child.LocalPosition(), {2, -2, -3});
  ExpectNear(child.Position(), {5, 6, 0});
  child.SetRotation(45);
  EXPECT_NEAR(child.LocalRotation(), -45, kNear);

  const Vec2 world = child.TransformPoint({0.5f, -1.5f});
  ExpectNear(child.InverseTransformPoint(world), {0.5f, -1.5f});
}

TEST_F(TransformTest, SetPositionXKeepsYAndZ) {
  GameObject& parent = Parent({1, 2, 3}, 90, {2, 2, 1});
  Transform& child = parent.Child(0)->GetTransform();
  child.SetPosition({4, 5, 6});
  // Under a parent turned by 90 degrees, a step along world x is one along local y, so changing a
  // single local coordinate would not do.
  child.SetPositionX(-7);
  ExpectNear(child.Position(), {-7, 5, 6});
}

TEST_F(TransformTest, ReparentKeepingWorldPoseLeavesPositionRotationAndScaleAsTheyWere) {
  GameObject& ship = Spawn("Ship");
  Transform& t = ship.GetTransform();
  t.SetPosition({3, 4, 1});
  t.SetRotation(30);
  t.SetLocalScale({1.5f, 1.5f, 1});
  GameObject& parent = Parent({10, 0, 0}, 90, {2, 2, 2});

  ship.SetParent(&parent);
  // Parent has already added a child of its own, so the ship comes second.
  EXPECT_EQ(parent.Child(1), &ship);
  ExpectNear(t.Position(), {3, 4, 1});
  EXPECT_NEAR(t.Rotation(), 30, kNear);
  ExpectNear(t.LossyScale(), {1.5f, 1.5f, 1});
  // The world scale divided by the parent's: 1.5 / 2 = 0.75, and 1 / 2 = 0.5 for z.
  ExpectNear(t.LocalScale(), {0.75f, 0.75f, 0.5f});

  ship.SetParent(nullptr);
  ExpectNear(t.Position(), {3, 4, 1});
  EXPECT_NEAR(t.Rotation(), 30, kNear);
  ExpectNear(t.LocalScale(), {1.5f, 1.5f, 1});
}

TEST_F(TransformTest, ReparentKeepingLocalPoseKeepsTheDesignedLayout) {
  GameObject& panel = Spawn("Panel");
  Transform& t = panel.GetTransform();
  t.SetLocalPosition({3, 4, 0});
  t.SetLocalRotation(10);
  t.SetLocalScale({2, 2, 1});
  GameObject& canvas = Parent({100, 50, 0}, 0, {0.5f, 0.5f, 1});

  panel.SetParent(&canvas, false);
  ExpectNear(t.LocalPosition(), {3, 4, 0});
  EXPECT_FLOAT_EQ(t.LocalRotation(), 10);
  ExpectNear(t.LocalScale(), {2, 2, 1});
  // The kept local pose now counts in the canvas's half scale: 100 + 3 * 0.5 = 101.5 and 50 + 4 *
  // 0.5 = 52.
  ExpectNear(t.Position(), {101.5f, 52, 0});
}

TEST_F(TransformTest, ScaleWithZeroZNeedsNoInversion) {
  // Meteors are scaled (s, s, 0); their children and re-parenting must still work.
  GameObject& meteor = Parent({2, 3, 5}, 0, {0.5f, 0.5f, 0});
  GameObject& piece = *meteor.Child(0);
  EXPECT_EQ(meteor.GetTransform().LocalScale(), (Vec3{0.5f, 0.5f, 0}));
  piece.GetTransform().SetLocalPosition({2, 0, 1});
  // x is 2 + 2 * 0.5 = 3. The local z of 1 is added to 5 unscaled, since a z scale of 0 would
  // otherwise swallow it and give 5.
  ExpectNear(piece.GetTransform().Position(), {3, 3, 6});
  piece.GetTransform().SetPosition({0, 0, 0});
  // Only x and y are divided by the scale: (0 - 2) / 0.5 = -4 and (0 - 3) / 0.5 = -6, while z is
  // plainly 0 - 5.
  ExpectNear(piece.GetTransform().LocalPosition(), {-4, -6, -5});

  GameObject& other = Spawn("Other");
  other.GetTransform().SetPosition({1, 1, 1});
  // Keeping the world scale would mean dividing by the meteor's z scale of 0. The checks ask for a
  // finite local scale, not for a particular value.
  other.SetParent(&meteor);
  const Vec3 local = other.GetTransform().LocalScale();
  EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
  ExpectNear(other.GetTransform().Position(), {1, 1, 1});
  other.SetParent(nullptr);
  ExpectNear(other.GetTransform().Position(), {1, 1, 1});
  EXPECT_TRUE(std::isfinite(other.GetTransform().LocalScale().z));
}

TEST_F(TransformTest, RotateAddsToThePresentRotation) {
  GameObject& parent = Parent({0, 0, 0}, 40, {1, 1, 1});
  Transform& child = parent.Child(0)->GetTransform();
  child.SetRotation(100);
  // The world rotation of 100 is 60 locally; taking 30 off leaves 30, which with the parent's 40
  // makes 70.
  child.Rotate(-30);
  EXPECT_NEAR(child.Rotation(), 70, kNear);
}

struct AwayCase {
  const char* name;
  Vec2 vector;
  float parentDegrees;
};

class PointUpAwayFromTest : public TransformTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(PointUpAwayFromTest, UpPointsOppositeTheVectorWithAPureZRotation) {
  const Vec2 vector = GetParam().vector;
  const float parentDegrees = GetParam().parentDegrees;
  GameObject& parent = Parent({0, 0, 0}, parentDegrees, {1, 1, 1});
  // A child is used so that the parent's turn has to be taken off: under a parent at 90 degrees,
  // pointing up along (0, 1) needs a local rotation of -90.
  Transform& t = parent.Child(0)->GetTransform();
  t.PointUpAwayFrom(vector);
  // Normalized, since only the direction counts: (0, -1) and (0, -7) both ask for up to be (0, 1).
  const Vec2 away = -vector.Normalized();
  ExpectNear(t.Up(), away);
  // Right stays a quarter turn clockwise from up: the object is turned, never mirrored.
  ExpectNear(t.Right(), {away.y, -away.x});
}

INSTANTIATE_TEST_SUITE_P(Vectors, PointUpAwayFromTest,
                         ::testing::Values(AwayCase{"Down", {0, -1}, 0},
                                           AwayCase{"LongDown", {0, -7}, 0},
                                           AwayCase{"DownUnderATurnedParent", {0, -1}, 90},
                                           AwayCase{"Up", {0, 1}, 0}, AwayCase{"Right", {1, 0}, 0},
                                           AwayCase{"Left", {-1, 0}, 0},
                                           AwayCase{"DownAndRight", {3, -4}, 0},
                                           AwayCase{"UpAndLeftUnderATurnedParent", {-2, 5}, -30}),
                         CaseName());

TEST_F(TransformTest, PointingStraightDownIsNoRotationAtAll) {
  Transform& t = Spawn("Meteor").GetTransform();
  // Starts from a rotation other than 0, so that the 0 below has to be the work of
  // PointUpAwayFrom.
  t.SetRotation(123);
  t.PointUpAwayFrom({0, -3});
  EXPECT_FLOAT_EQ(t.Rotation(), 0);
}

TEST_F(TransformTest, PointingAwayFromAZeroVectorKeepsTheRotation) {
  Transform& t = Spawn("Meteor").GetTransform();
  t.SetRotation(33);
  // A zero vector has no direction to point away from, so the rotation set above must stay.
  t.PointUpAwayFrom({0, 0});
  EXPECT_FLOAT_EQ(t.Rotation(), 33);
}

TEST_F(TransformTest, TranslateOwnAxesMovesByRotationOnlyNotByScale) {
  GameObject& parent = Parent({0, 0, 0}, 0, {4, 4, 0});
  Transform& t = parent.Child(0)->GetTransform();
  t.SetLocalScale({3, 3, 0});
  t.SetRotation(90);
  t.SetPosition({1, 1, 2});
  ExpectNear(t.Up(), {-1, 0});
  ExpectNear(t.Right(), {0, 1});

  t.TranslateOwnAxes({0, -2});
  // Two units against up, which is (-1, 0), lead from (1, 1) to (3, 1). With the scales of 4 and 3
  // counted in, the step would be 24 units long.
  ExpectNear(t.Position(), {3, 1, 2});
  t.TranslateOwnAxes({0.5f, 0});
  ExpectNear(t.Position(), {3, 1.5f, 2});
}

// Three levels and a second root, for the pose changes a cached world pose must follow.
struct PoseTree {
  // Plain references: the world owns the objects, and they stay valid when a change gives an
  // object another parent.
  GameObject& root;
  GameObject& middle;
  GameObject& leaf;
  GameObject& otherRoot;
};

struct PoseChange {
  const char* name;
  // A plain function pointer, so the lambdas given for it below cannot capture anything.
  void (*apply)(PoseTree&);
};

class WorldPoseAfterAChangeTest : public LifecycleTest,
                                  public ::testing::WithParamInterface<PoseChange> {
 protected:
  // Shifts, turns and scales different levels, so that the leaf's world pose depends on each of
  // its ancestors.
  PoseTree Build() {
    GameObject& root = Spawn("Root");
    root.GetTransform().SetPosition({1, 2, 0});
    root.GetTransform().SetRotation(30);
    GameObject& middle = root.AddChild(Detached("Middle"));
    middle.GetTransform().SetLocalPosition({3, 0, 1});
    middle.GetTransform().SetLocalScale({2, 2, 1});
    GameObject& leaf = middle.AddChild(Detached("Leaf"));
    leaf.GetTransform().SetLocalPosition({0, 1, 1});
    leaf.GetTransform().SetLocalRotation(15);
    GameObject& otherRoot = Spawn("OtherRoot");
    otherRoot.GetTransform().SetPosition({-4, 5, 2});
    otherRoot.GetTransform().SetRotation(-60);
    return {root, middle, leaf, otherRoot};
  }

  static void Read(const PoseTree& tree) {
    for (const GameObject* o : {&tree.root, &tree.middle, &tree.leaf, &tree.otherRoot}) {
      // The result is dropped; the call is made so that each object's world pose has been worked
      // out once before the change.
      static_cast<void>(o->GetTransform().TransformPoint({1, 1}));
    }
  }
};

// One tree is read before the change, the other only after: the two must agree.
TEST_P(WorldPoseAfterAChangeTest, TheLeafAsSeenBeforeTheChangeAgreesWithOneNeverSeen) {
  PoseTree seen = Build();
  PoseTree unseen = Build();
  Read(seen);
  GetParam().apply(seen);
  GetParam().apply(unseen);

  const Transform& leaf = seen.leaf.GetTransform();
  const Transform& expected = unseen.leaf.GetTransform();
  // Most of the changes are made above the leaf, so a pose remembered there is right only if the
  // change reached it through the levels between.
  ExpectNear(leaf.Position(), expected.Position());
  EXPECT_NEAR(leaf.Rotation(), expected.Rotation(), kNear);
  ExpectNear(leaf.TransformPoint({1, 2}), expected.TransformPoint({1, 2}));
  ExpectNear(leaf.InverseTransformPoint({1, 2}), expected.InverseTransformPoint({1, 2}));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WorldPoseAfterAChangeTest,
    ::testing::Values(
        PoseChange{"RootMoved",
                   [](PoseTree& t) {
                     t.root.GetTransform().SetPosition({7, -3, 0});
                   }},
        PoseChange{"RootTurned", [](PoseTree& t) { t.root.GetTransform().Rotate(45); }},
        PoseChange{"RootScaled",
                   [](PoseTree& t) {
                     t.root.GetTransform().SetLocalScale({3, 0.5f, 1});
                   }},
        PoseChange{"MiddleMoved",
                   [](PoseTree& t) {
                     t.middle.GetTransform().SetLocalPosition({-2, 4, 0});
                   }},
        PoseChange{"MiddleMovedToTheOtherRootKeepingItsLocalPose",
                   [](PoseTree& t) { t.middle.SetParent(&t.otherRoot, false); }},
        PoseChange{"MiddleMovedToTheOtherRootKeepingItsWorldPose",
                   [](PoseTree& t) {
                     t.middle.SetParent(&t.otherRoot);
                     // Turned after the move, so a leaf that still followed its old root, or had
                     // settled on the pose from the moment of the move, would disagree.
                     t.otherRoot.GetTransform().Rotate(10);
                   }},
        PoseChange{"LeafMadeARoot", [](PoseTree& t) { t.leaf.SetParent(nullptr, false); }},
        PoseChange{"LeafTurnedOnItsOwn", [](PoseTree& t) { t.leaf.GetTransform().Rotate(-20); }}),
    CaseName());

// A root already placed and seen, given to a parent, is placed relative to it.
TEST_F(TransformTest, AnObjectSeenAsARootIsPlacedRelativeToTheParentItJoins) {
  GameObject& parent = Parent({10, 0, 0}, 90, {1, 1, 1});
  std::unique_ptr<GameObject> lone = Detached("Lone");
  lone->GetTransform().SetLocalPosition({1, 0, 0});
  // Gets the pose worked out while the object is still a root; this is what must not be remembered
  // after it joins the parent.
  ExpectNear(lone->GetTransform().TransformPoint({0, 0}), {1, 0});

  GameObject& joined = parent.AddChild(std::move(lone));
  // Local (1, 0) turned by 90 degrees is (0, 1), and moved by (10, 0) is (10, 1). The pose seen as
  // a root would give (1, 0).
  ExpectNear(joined.GetTransform().TransformPoint({0, 0}), {10, 1});
}

}  // namespace
}  // namespace meteors::testing
