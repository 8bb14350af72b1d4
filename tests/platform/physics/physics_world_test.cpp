#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/physics_test.h"
#include "platform/scene/world.h"
#include "support/case_name.h"

namespace meteors::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Sets the velocity of its body in every physics step, as the meteors' movement does.
class Pusher : public Component {
 public:
  // The object needs a Rigidbody2D as well, because the step handler dereferences it directly.
  Vec2 velocity;
  void OnPhysicsStep() override { GetComponent<Rigidbody2D>()->SetVelocity(velocity); }
};

class PhysicsWorldTest : public PhysicsTest {
 protected:
  // A ball of radius 0.25 just above a wide solid ground whose top is at y = 0.
  GameObject& BallOverGround() {
    GameObject& ground = Spawn("Ground", {0, -0.5f});
    Box(ground, {10, 1});
    groundProbe_ = &Probe(ground, "ground");
    GameObject& ball = Spawn("Ball", {0, 0.5f});
    Body(ball);
    Circle(ball, 0.25f);
    return ball;
  }
  // Four small circles along the x axis at 0, 1, 2 and 3: on the layer "Meteors" but the
  // third ("Destroyers"), the second a trigger area.
  std::vector<GameObject*> RowOfMeteors() {
    std::vector<GameObject*> meteors;
    for (int i = 0; i < 4; ++i) {
      GameObject& meteor = Spawn("Meteor" + std::to_string(i), {1.0f * i, 0});
      meteor.SetLayer(i == 2 ? "Destroyers" : "Meteors");
      Circle(meteor, 0.25f, i == 1);
      meteors.push_back(&meteor);
    }
    return meteors;
  }
  static std::vector<std::string> Names(const std::vector<Ref<Collider2D>>& found) {
    std::vector<std::string> out;
    for (const auto& collider : found) out.push_back(collider->Object().Name());
    return out;
  }

  // Null until BallOverGround has run, so a test has to build the scene before it sets an action
  // on this probe.
  ContactProbe* groundProbe_ = nullptr;
};

TEST_F(PhysicsWorldTest, ContactBeginReachesEveryComponentOfBothSidesAfterTheStep) {
  GameObject& ball = BallOverGround();
  Probe(ball, "ball");
  ContactProbe& disabled = Probe(ball, "disabled");
  // Disabling a component does not keep contact events from it: its line is expected in the log
  // below.
  disabled.SetEnabled(false);

  Steps(30);

  EXPECT_THAT(Take(), ElementsAre("ground.contact(Ball)", "ball.contact(Ground)",
                                  "disabled.contact(Ground)"));
  // Delivered once the step is over: the object already stands where its body is.
  const Vec2 there = ball.GetComponent<ContactProbe>()->ownPositionAtContact;
  // A ball of radius 0.25 resting on a top at 0 has its centre at 0.25, while the contact point
  // lies on the surface at 0.
  EXPECT_NEAR(there.y, 0.25f, 0.05f);
  EXPECT_NEAR(disabled.lastPoint.y, 0, 0.05f);
  EXPECT_NEAR(disabled.lastPoint.x, 0, 0.05f);
}

TEST_F(PhysicsWorldTest, TriggerBeginReachesBothSidesAndBlocksNothing) {
  GameObject& area = Spawn("Destroyer", {0, -2});
  Box(area, {10, 1}, true);
  Probe(area, "area");
  GameObject& ball = Spawn("Ball", {0, 0});
  Body(ball);
  Circle(ball, 0.25f);
  Probe(ball, "ball");

  // The ball falls 10 * 0.02 * 0.02 * 60 * 61 / 2 = 7.32 units, well past the area, which spans
  // -2.5 to -1.5. A solid box would have held it above -1.5.
  Steps(60);

  EXPECT_THAT(Take(), ElementsAre("area.trigger(Ball)", "ball.trigger(Destroyer)"));
  EXPECT_LT(ball.GetTransform().Position().y, -3);
}

// One setting of the layer matrix, with the log expected from the same falling ball. The name
// becomes part of the test's name.
struct MatrixCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> apart;  // layer pairs that do not collide
  std::vector<std::string> expected;
};

class LayerMatrixTest : public PhysicsWorldTest,
                        public ::testing::WithParamInterface<MatrixCase> {};

// A meteor falls towards a solid ground on "Destroyers" with a trigger area on "Default"
// below it.
TEST_P(LayerMatrixTest, TheLayerMatrixFiltersSolidAndTriggerContacts) {
  // The pairs come in either order: one case names Meteors first and another Destroyers first, and
  // both have to part the two layers.
  for (const auto& [a, b] : GetParam().apart)
    TagsAndLayers::SetLayersCollide(Layer(a), Layer(b), false);
  GameObject& ground = Spawn("Ground", {0, -0.5f});
  ground.SetLayer("Destroyers");
  Box(ground, {10, 1});
  Probe(ground, "ground");
  GameObject& area = Spawn("Area", {0, -3});
  Box(area, {10, 1}, true);
  Probe(area, "area");
  GameObject& ball = Spawn("Ball", {0, 0.5f});
  ball.SetLayer("Meteors");
  Body(ball);
  Circle(ball, 0.25f);

  // Long enough to reach the area when nothing stops the ball: from 0.5 it would fall to about
  // -6.8. When the ground does collide, the ball comes to rest on it and the area logs nothing.
  Steps(60);

  EXPECT_EQ(Take(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Matrix, LayerMatrixTest,
    ::testing::Values(
        MatrixCase{"EveryLayerMeets", {}, {"ground.contact(Ball)"}},
        MatrixCase{"GroundApart", {{"Meteors", "Destroyers"}}, {"area.trigger(Ball)"}},
        MatrixCase{"GroundAndAreaApart", {{"Destroyers", "Meteors"}, {"Meteors", "Default"}}, {}}),
    CaseName());

TEST_F(PhysicsWorldTest, ALayerWrittenAtRunTimeFiltersFromTheNextStep) {
  // Parts just this one pair, so Thrown_Meteor still meets Destroyers. The meteor lies inside the
  // area from the start, yet no trigger may begin while it is on Meteors.
  TagsAndLayers::SetLayersCollide(Layer("Meteors"), Layer("Destroyers"), false);
  GameObject& area = Spawn("Area", {0, 0});
  area.SetLayer("Destroyers");
  Box(area, {4, 4}, true);
  Probe(area, "area");
  GameObject& meteor = Spawn("Meteor", {0, 0});
  meteor.SetLayer("Meteors");
  Body(meteor, 0);
  Circle(meteor, 0.25f);
  Steps(5);
  EXPECT_THAT(Take(), IsEmpty());

  // Nothing moves here, as the body has no gravity. The overlap that already exists has to be
  // judged again under the new layer for the trigger to begin.
  meteor.SetLayer("Thrown_Meteor");
  Steps(2);

  EXPECT_THAT(Take(), ElementsAre("area.trigger(Meteor)"));
}

// Two meteors side by side on "Meteors", which does not meet itself, the thrower on the
// right; its probe notes the layer it hears of.
class ThrowTest : public PhysicsWorldTest {
 protected:
  ThrowTest() {
    TagsAndLayers::SetLayersCollide(Layer("Meteors"), Layer("Meteors"), false);
    falling_.SetLayer("Meteors");
    Body(falling_, 0);
    Circle(falling_, 0.5f);
    Probe(falling_, "falling");
    thrower_.SetLayer("Meteors");
    Body(thrower_, 0);
    throwerCircle_ = &Circle(thrower_, 0.5f);
    Probe(thrower_, "thrower");
  }

  Collider2D* AtThrowerOnly(const char* layer) {
    return physics_.OverlapPoint({1.2f, 0}, LayerMask().With(Layer(layer)));
  }
  // Takes the thrower away and back onto the falling meteor, so that a pair that meets
  // begins again.
  void Reoverlap() {
    thrower_.GetTransform().SetPosition({5, 0, 0});
    Steps(2);
    thrower_.GetTransform().SetPosition({0.8f, 0, 0});
    Steps(3);
  }

  GameObject& falling_ = Spawn("Falling", {0, 0});
  GameObject& thrower_ = Spawn("Thrower", {0.8f, 0});
  Collider2D* throwerCircle_ = nullptr;
};

TEST_F(ThrowTest, AThrowMeetsTheFallingMeteorsAndARestartPassesThemAgain) {
  Steps(3);
  EXPECT_THAT(Take(), IsEmpty());

  thrower_.SetLayer("Thrown_Meteor");
  EXPECT_EQ(AtThrowerOnly("Thrown_Meteor"), throwerCircle_) << "queries see a throw at once";
  EXPECT_EQ(AtThrowerOnly("Meteors"), nullptr);
  Steps(2);
  EXPECT_THAT(Take(), ElementsAre("falling.contact(Thrower)", "thrower.contact(Falling)"));

  thrower_.SetLayer("Meteors");
  EXPECT_EQ(AtThrowerOnly("Meteors"), throwerCircle_) << "queries see a restart at once";
  EXPECT_EQ(AtThrowerOnly("Thrown_Meteor"), nullptr);
  Reoverlap();
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(ThrowTest, AMatrixWrittenWhileShapesAreInTheWorldCountsFromTheNextStep) {
  Steps(3);
  TagsAndLayers::SetLayersCollide(Layer("Meteors"), Layer("Meteors"), true);
  Steps(2);
  EXPECT_THAT(Take(), ElementsAre("falling.contact(Thrower)", "thrower.contact(Falling)"));

  TagsAndLayers::SetLayersCollide(Layer("Meteors"), Layer("Meteors"), false);
  Reoverlap();
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(PhysicsWorldTest, PointQueryPrefersTheNearestObjectThenTheNewestCollider) {
  GameObject& meteor = Spawn("Meteor", {0, 0}, 0);
  meteor.SetLayer("Meteors");
  CircleCollider2D& meteorCircle = Circle(meteor, 0.5f);
  GameObject& star = Spawn("Star", {0.2f, 0}, -1);
  CircleCollider2D& starCircle = Circle(star, 0.5f, true);
  GameObject& other = Spawn("Other", {0, 0.2f}, 0);
  other.SetLayer("Meteors");
  CircleCollider2D& otherCircle = Circle(other, 0.5f);

  // The point is inside the three circles, about 0.14 from each centre. The star wins by its z of
  // -1, where lower z counts as nearer, although its collider is a trigger and not the newest.
  EXPECT_EQ(physics_.OverlapPoint({0.1f, 0.1f}), &starCircle);
  const LayerMask meteors = LayerMask().With(Layer("Meteors"));
  // The mask drops the star, which stays on the default layer. The remaining two share z = 0, so
  // the collider added last wins.
  EXPECT_EQ(physics_.OverlapPoint({0.1f, 0.1f}, meteors), &otherCircle);
  // This point is 0.45 from the meteor's centre but 0.65 from the other's, outside its radius of
  // 0.5, so the newer collider no longer hides the older one.
  EXPECT_EQ(physics_.OverlapPoint({0, -0.45f}, meteors), &meteorCircle);
  EXPECT_EQ(physics_.OverlapPoint({5, 5}), nullptr);
}

TEST_F(PhysicsWorldTest, CircleQueryFindsOverlapsOnTheMaskInEntryOrderAndSeesPositionWrites) {
  const std::vector<GameObject*> meteors = RowOfMeteors();
  const LayerMask mask = LayerMask().With(Layer("Meteors"));
  std::vector<Ref<Collider2D>> found;

  EXPECT_EQ(physics_.OverlapCircle({1.5f, 0}, 1.5f, mask, found), 3u);
  EXPECT_THAT(Names(found), ElementsAre("Meteor0", "Meteor1", "Meteor3"));

  meteors[0]->GetTransform().SetPosition({-5, 0, 0});
  physics_.OverlapCircle({1.5f, 0}, 1.5f, mask, found);
  EXPECT_THAT(Names(found), ElementsAre("Meteor1", "Meteor3"));
}

TEST_F(PhysicsWorldTest, BroadPhaseSearchFindsCollidersOnTheMaskWhereTheLastStepLeftThem) {
  const std::vector<GameObject*> meteors = RowOfMeteors();
  const LayerMask mask = LayerMask().With(Layer("Meteors"));
  std::vector<Ref<Collider2D>> found;

  // Meteor0's broad-phase box keeps the room of its first radius, 0.5: 0.7 is clear of it.
  EXPECT_EQ(physics_.CollidersNear({0.7f, -1}, {3, 1}, mask, found), 2u);
  EXPECT_THAT(Names(found), UnorderedElementsAre("Meteor1", "Meteor3"));

  // A move not yet taken up by a step is not seen, nor taken up by the search.
  meteors[3]->GetTransform().SetPosition({-5, 0, 0});
  physics_.CollidersNear({0.7f, -1}, {3, 1}, mask, found);
  EXPECT_THAT(Names(found), UnorderedElementsAre("Meteor1", "Meteor3"));
  physics_.CollidersNear({-6, -1}, {-4, 1}, mask, found);
  EXPECT_THAT(Names(found), IsEmpty());
  Steps(1);
  physics_.CollidersNear({-6, -1}, {-4, 1}, mask, found);
  EXPECT_THAT(Names(found), ElementsAre("Meteor3"));
}

TEST_F(PhysicsWorldTest, AHandlerMayDestroyTheOtherObjectAndCreateColliders) {
  GameObject& ball = BallOverGround();
  Probe(ball, "ball");
  // Turns false once the object is destroyed, which a plain reference could not show.
  const Ref<GameObject> ballHandle(&ball);
  GameObject* effect = nullptr;
  // The ground entered the physics world first, so its side is served first.
  groundProbe_->onBegin = [&](ContactProbe&, GameObject& other) {
    // The effect touches the ground too and brings this handler back. Without the guard, that
    // second call would destroy the effect and make another.
    if (effect) return;
    world_.Destroy(other);
    effect = &world_.CreateObject("Effect");
    // With radius 2 around the origin it overlaps the ground and covers the point (0, 1) queried
    // below.
    Circle(*effect, 2, true);
  };

  Steps(30);

  // The ball's own handlers never run; the new trigger area meets the ground next step.
  EXPECT_THAT(Take(), ElementsAre("ground.contact(Ball)", "ground.trigger(Effect)"));
  EXPECT_FALSE(ballHandle);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(physics_.OverlapPoint({0, 1}), effect->GetComponent<Collider2D>());
  Steps(5);
  // The ground and the effect remain. Neither has a Rigidbody2D, so a collider without one counts
  // as a body here too.
  EXPECT_EQ(physics_.BodyCount(), 2u);
}

// Looks its companion up when it starts, as game components do.
class StartsBeforeItsFirstTrigger : public Component {
 public:
  void OnStart() override { collider = GetComponent<Collider2D>(); }
  void OnTriggerBegin(const TriggerContact&) override {
    // Looks at the first trigger alone, so a start that came later cannot hide a trigger delivered
    // too early.
    if (triggers++ == 0) hadCompanionAtFirstTrigger = collider != nullptr;
  }
  Collider2D* collider = nullptr;
  int triggers = 0;
  bool hadCompanionAtFirstTrigger = false;
};

// Drops a trigger area on the ground in the first physics step it sees.
class EffectDropper : public Component {
 public:
  void OnPhysicsStep() override {
    // Physics steps keep coming, and one effect is enough for the test.
    if (dropped) return;
    GameObject& effect = Object().GetWorld()->CreateObject("Effect");
    effect.GetTransform().SetPosition({0, 0, 0});
    effect.AddComponent<CircleCollider2D>()->SetTrigger(true);
    dropped = effect.AddComponent<StartsBeforeItsFirstTrigger>();
  }
  StartsBeforeItsFirstTrigger* dropped = nullptr;
};

TEST_F(PhysicsWorldTest, AComponentMadeInAStepStartsBeforeItsFirstTriggerOfThatFrame) {
  GameObject& ground = Spawn("Ground", {0, -0.5f});
  Box(ground, {10, 1});
  auto* dropper = Spawn("Dropper", {5, 5}).AddComponent<EffectDropper>();
  Steps(1);  // the dropper starts

  // A single frame of three step lengths: the effect is made in one step and meets the ground
  // within the same frame. Its OnStart therefore has to run between steps rather than wait for the
  // next frame.
  engine_.RunFrame(3 * kStep);

  ASSERT_NE(dropper->dropped, nullptr);
  EXPECT_GE(dropper->dropped->triggers, 1) << "the trigger met the ground within the frame";
  EXPECT_TRUE(dropper->dropped->hadCompanionAtFirstTrigger);
}

TEST_F(PhysicsWorldTest, BothSidesAreServedEvenWhenTheFirstDeactivatesTheSecond) {
  GameObject& ball = BallOverGround();
  Probe(ball, "ball");
  // Unlike a destroyed object, one that is merely deactivated still gets its own side of the
  // contact being delivered.
  groundProbe_->onBegin = [](ContactProbe&, GameObject& other) { other.SetActive(false); };

  Steps(30);

  EXPECT_THAT(Take(), ElementsAre("ground.contact(Ball)", "ball.contact(Ground)"));
  EXPECT_FALSE(ball.ActiveInHierarchy());
}

TEST_F(PhysicsWorldTest, APartyDeactivatedByAnEarlierEventMissesItsLaterOnes) {
  // A thrown meteor that strikes two meteors in the same step: the first struck meteor
  // puts it away; the second still hears of it, the thrown meteor does not.
  GameObject& thrown = Spawn("Thrown", {0, 0});
  // The radii add up to 0.8 and the centres are 0.6 apart, so both struck meteors overlap the
  // thrown one from the first step.
  Circle(thrown, 0.5f, true);
  Probe(thrown, "thrown");
  for (const char* name : {"Left", "Right"}) {
    GameObject& struck = Spawn(name, {name[0] == 'L' ? -0.6f : 0.6f, 0});
    Body(struck, 0);
    Circle(struck, 0.3f);
    Probe(struck, name).onBegin = [](ContactProbe&, GameObject& other) { other.SetActive(false); };
  }

  Steps(2);

  const std::vector<std::string> log = Take();
  // The thrown meteor hears of the event that puts it away and misses the other. Which of the two
  // comes first is left open, so its lines are counted and not named.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& e) { return e.starts_with("thrown."); }),
            1);
  EXPECT_THAT(log, ::testing::Contains("Left.trigger(Thrown)"));
  EXPECT_THAT(log, ::testing::Contains("Right.trigger(Thrown)"));
}

TEST_F(PhysicsWorldTest, VelocityImposedEachStepOverridesPushes) {
  GameObject& meteor = Spawn("Meteor", {0, 3});
  Body(meteor, 0);
  Circle(meteor, 0.25f);
  meteor.AddComponent<Pusher>()->velocity = {0, -1.5f};
  // The blocker is 0.3 to the side of the meteor's path, less than the two radii of 0.25 together,
  // so the meteor has to push past it.
  GameObject& blocker = Spawn("Blocker", {0.3f, 2.5f});
  Body(blocker, 0);
  Circle(blocker, 0.25f);

  Steps(50);

  // Pushed aside by the blocker within a step, the meteor is set back on its path.
  EXPECT_NEAR(meteor.GetTransform().Position().x, 0, 0.05f);
  // Fifty steps of 0.02 at speed 1.5 take it from 3 to 1.5, as if the blocker were not there.
  EXPECT_NEAR(meteor.GetTransform().Position().y, 3 - 1.5f, 0.05f);
  EXPECT_GT(blocker.GetTransform().Position().x, 0.3f);
}

TEST_F(PhysicsWorldTest, GravityIsSettable) {
  physics_.SetGravity({0, -9.81f});
  EXPECT_EQ(physics_.Gravity(), Vec2(0, -9.81f));
  GameObject& ball = Spawn("Ball", {0, 0});
  Rigidbody2D& body = Body(ball);
  Circle(ball, 0.25f);
  // Gravity changes after the body is made and has to reach it all the same. One second at 2 gives
  // a sideways speed of 2, and a vertical speed of 0 shows that the old value has no part in the
  // steps.
  physics_.SetGravity({2, 0});

  Steps(50);

  EXPECT_NEAR(body.Velocity().x, 2, 1e-4f);
  EXPECT_NEAR(body.Velocity().y, 0, 1e-6f);
}

}  // namespace
}  // namespace meteors::testing
