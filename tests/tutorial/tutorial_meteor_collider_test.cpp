/*
 * Steps tutorial meteors through game frames and checks when a scenario passes or restarts. Each
 * test builds its own TutorialWorld, whose two counters rise as the events fire. The collision
 * tests place still meteors, set one moving by a throw or a fall speed, then run game time. A
 * meteor hides when it breaks but the event comes two seconds later, so several tests first run
 * until the object is hidden and measure the delay from there.
 */
#include "tutorial/tutorial_meteor_collider.h"

#include <gtest/gtest.h>

#include "meteors/meteor_collider_controller.h"
#include "meteors/meteor_health_manager.h"
#include "platform/physics/box_collider_2d.h"
#include "tutorial/tutorial_world.h"

namespace meteors {
namespace {

using Level = MeteorData::MeteorLevel;
using testing::TutorialWorld;

constexpr Vec2 kUp{0, 60};
constexpr double kDelay = 2;
// Just short of the delay, and well past it.
constexpr double kAlmost = 1.9;
// Used as a margin on top of a wait: 1.9 + 0.2 ends at 2.1 s, and kDelay + kPast at 2.2 s, both
// beyond the 2 s delay.
constexpr double kPast = 0.2;

const char* const kSizes = "Meteor Sizes";

// The event that `count` counts fires once, the delay after now and not before.
void ExpectOneAfterTheDelay(TutorialWorld& world, const int& count) {
  // The counter is a live reference that changes while frames run, so its starting value is copied
  // first.
  const int before = count;
  world.RunGameSeconds(kAlmost);
  EXPECT_EQ(count, before) << "before the delay";
  world.RunGameSeconds(kPast);
  EXPECT_EQ(count, before + 1);
}

TEST(TutorialMeteorColliderTest, ReplacesTheLevelsContactHandlingOnItsObject) {
  TutorialWorld world;
  GameObject& meteor = world.Place("Basic Controls", {0, 0});
  // Place has already run a frame, so both lookups see the object after its setup.
  EXPECT_EQ(meteor.GetComponent<MeteorColliderController>(), nullptr);
  EXPECT_EQ(meteor.GetComponent<MeteorHealthManager>(), nullptr);
}

TEST(TutorialMeteorColliderTest, AStrikeThatDoesNotBreakStillPassesBasicControls) {
  TutorialWorld world;
  GameObject& struck = world.Place("Basic Controls", {0, 3}, Level::Large);
  GameObject& thrown = world.Place("Basic Controls", {0, -1});
  world.Throw(thrown, kUp);
  // Stopping on the frame the thrown meteor hides makes that moment the start of the delay. At 60
  // units a second the gap of 4 takes under 0.1 s, well inside the helper's one-second limit.
  world.RunUntilHidden(thrown);
  ASSERT_TRUE(struck.ActiveInHierarchy()) << "the large meteor took 1 of its 3";

  ExpectOneAfterTheDelay(world, world.passes);
  EXPECT_EQ(world.restarts, 0);
}

TEST(TutorialMeteorColliderTest, MeteorSizesPassesTwoSecondsAfterItsLastMeteorBreaks) {
  TutorialWorld world;
  GameObject& first = world.Place(kSizes, {-2, 3});
  GameObject& second = world.Place(kSizes, {2, 3});
  GameObject& firstThrown = world.Place(kSizes, {-2, -1});
  GameObject& secondThrown = world.Place(kSizes, {2, -1});

  world.Throw(firstThrown, kUp);
  // Waits out the whole delay instead of stopping at the break, so that a pass wrongly started by
  // the first pair would have been counted by now.
  world.RunGameSeconds(kDelay + kPast);
  ASSERT_FALSE(first.ActiveInHierarchy());
  EXPECT_EQ(world.passes, 0) << "two meteors are left";

  world.Throw(secondThrown, kUp);
  world.RunUntilHidden(second);
  ExpectOneAfterTheDelay(world, world.passes);
}

TEST(TutorialMeteorColliderTest, ABlastThatEndsMeteorTypesPassesItOnce) {
  TutorialWorld world;
  // The level and solid arguments repeat the defaults because the template name comes after them.
  world.Place("Meteor Types", {0, 3}, Level::Small, false, "TutorialExplosionMeteor");
  // This meteor and the solid one stand 1.5 to either side of the throw's path, about 1.8 from the
  // exploding meteor.
  GameObject& large = world.Place("Meteor Types", {-1.5f, 4}, Level::Large);
  GameObject& solid = world.Place("Meteor Types", {1.5f, 4}, Level::Medium, true);
  GameObject& thrown = world.Place("Meteor Types", {0, -1});

  world.Throw(thrown, kUp);
  // Long enough for the hit and the blast, yet shorter than the delay, so the pass is still to
  // come.
  world.RunGameSeconds(0.5);
  EXPECT_FALSE(large.ActiveInHierarchy());
  EXPECT_FALSE(solid.ActiveInHierarchy());
  world.RunGameSeconds(kDelay + kPast);
  // Several meteors go in one blast; an exact count of 1 shows that their endings do not add up to
  // several passes.
  EXPECT_EQ(world.passes, 1);
}

TEST(TutorialMeteorColliderTest, CollectablesWaitsForTheLastPickup) {
  TutorialWorld world;
  GameObject& shield = world.engine.GetWorld().CreateObject("Shield");
  shield.SetTag(GameTags::kShieldObject);
  shield.GetTransform().SetPosition({0, -5, 0});
  shield.AddComponent<BoxCollider2D>()->SetSize({20, 1});
  GameObject& pickup =
      world.engine.GetWorld().Instantiate(world.library.GetTemplate("Shield"), Vec3{4, 6, 0});
  GameObject& falling = world.Place("Collectables", {-2, -2});
  world.Place("Collectables", {2, -2});
  world.RunFrame();

  // Place leaves the speed at zero, so the meteor starts to fall only here. Its neighbour at x = 2
  // is never set moving, so the final pass does not depend on clearing every meteor.
  falling.GetComponent<MeteorData>()->meteorSpeed = 10;
  world.RunUntilHidden(falling);
  world.RunGameSeconds(kDelay + kPast);
  EXPECT_EQ(world.passes, 0) << "a pickup is still in play";

  // Takes the pickup out of play without a collision; another meteor is then broken to bring about
  // the pass.
  pickup.SetActive(false);
  GameObject& last = world.Place("Collectables", {0, -2});
  last.GetComponent<MeteorData>()->meteorSpeed = 10;
  world.RunUntilHidden(last);
  world.RunGameSeconds(kDelay + kPast);
  EXPECT_EQ(world.passes, 1);
}

TEST(TutorialMeteorColliderTest, AMeteorInADestroyerAreaIsHiddenAtOnceAndRestartsTwoSecondsLater) {
  TutorialWorld world;
  GameObject& destroyer = world.engine.GetWorld().CreateObject("Destroyer");
  destroyer.SetLayer(GameLayers::kDestroyers);
  destroyer.GetTransform().SetPosition({0, 6, 0});
  auto* area = destroyer.AddComponent<BoxCollider2D>();
  area->SetSize({20, 1});
  // The area is a trigger whose lower edge lies at 5.5, so the meteor thrown from 0 reaches it in
  // about 0.1 s.
  area->SetTrigger(true);
  GameObject& thrown = world.Place(kSizes, {0, 0});

  world.Throw(thrown, kUp);
  world.RunUntilHidden(thrown);
  ExpectOneAfterTheDelay(world, world.restarts);
}

TEST(TutorialMeteorColliderTest, TheLastMeteorBreakingOnTheBaseRestartsAndDoesNotPass) {
  TutorialWorld world;
  GameObject& base =
      world.engine.GetWorld().Instantiate(world.library.GetTemplate("TutorialGroundBase"));
  base.GetTransform().SetPosition({0, -4, 0});
  GameObject& last = world.Place(kSizes, {0, -1});
  last.GetComponent<MeteorData>()->meteorSpeed = 10;

  // The fall of at most 3 units at speed 10 takes up to 0.3 s before the 2 s delay begins, so the
  // margin here is 0.5 rather than kPast.
  world.RunGameSeconds(kDelay + 0.5);
  ASSERT_FALSE(last.ActiveInHierarchy());
  EXPECT_EQ(world.restarts, 1);
  EXPECT_EQ(world.passes, 0) << "a meteor that reached the base never passes";
}

}  // namespace
}  // namespace meteors
