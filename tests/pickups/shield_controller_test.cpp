/*
 * Checks the shield's countdown, its blinking warning and its effect on meteors. The fixture
 * builds an inactive shield and a manager that switches it on, and Pickup goes through that
 * manager as a collected power-up does. The tests then step frames and read currentLifeSpan, the
 * picture's alpha and the score. RunUntil counts from start, which a test sets right before the
 * pickup it wants to measure from.
 */
#include "pickups/shield_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_names.h"
#include "core/integer_variable.h"
#include "level/score_manager.h"
#include "meteors/meteor_data.h"
#include "meteors/meteor_play_world.h"
#include "pickups/power_ups_manager.h"
#include "pickups/shield_blink_controller.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite_renderer.h"

namespace meteors {
namespace {

using testing::MeteorPlayWorld;

// The level's shield, placed inactive across the ground base, and the power-up manager
// that switches it on, as the level scene sets them up.
class ShieldControllerTest : public ::testing::Test {
 protected:
  ShieldControllerTest() {
    GameObject& scoreObject = world.engine.GetWorld().CreateObject("ScoreManager");
    // The score manager is given its score variable while inactive, so it is already connected
    // when it first becomes active.
    scoreObject.SetActive(false);
    scoreObject.AddComponent<ScoreManager>()->currentScore = &score;
    scoreObject.SetActive(true);
    shield.SetActive(false);
    shield.SetTag(GameTags::kShieldObject);
    shield.GetTransform().SetPosition({0, -3, 0});
    // The shield is 12 wide and 1 high around (0, -3), so its top edge is at y -2.5 and meteors
    // spawned at y -2 come down onto it.
    shield.AddComponent<BoxCollider2D>()->SetSize({12, 1});
    controller = shield.AddComponent<ShieldController>();
    picture = shield.AddComponent<SpriteRenderer>();
    shield.AddComponent<ShieldBlinkController>();
    GameObject& managerObject = world.engine.GetWorld().CreateObject("Power Ups Manager");
    manager = managerObject.AddComponent<PowerUpsManager>();
    manager->shield = &shield;
    world.RunFrame();
  }

  double Now() { return world.engine.GetClock().GameTime(); }
  // Frames until the game time reaches `time`, counted from the first pickup.
  void RunUntil(double time) {
    while (Now() - start < time - MeteorPlayWorld::kFrameSeconds / 2) world.RunFrame();
  }
  void Pickup() { manager->ActivatePowerUp(GameTags::kShield.Id()); }

  MeteorPlayWorld world;
  IntegerVariable score;
  // This reference is filled in by a call on world, so world must be declared above it: members
  // are initialized in the order they are declared.
  GameObject& shield = world.engine.GetWorld().CreateObject("Shield");
  ShieldController* controller = nullptr;
  SpriteRenderer* picture = nullptr;
  PowerUpsManager* manager = nullptr;
  double start = 0;
};

TEST_F(ShieldControllerTest, APickupAtZeroLastsToEightAndASecondAtFiveMovesTheEndToSixteen) {
  start = Now();
  Pickup();
  EXPECT_TRUE(shield.ActiveSelf());
  EXPECT_FLOAT_EQ(controller->currentLifeSpan, 8);
  // With 8 - 5 = 3 seconds left, the second pickup adds 8 more, which gives 11 seconds from time 5
  // and an end at 16.
  RunUntil(5);
  Pickup();
  RunUntil(15.9);
  EXPECT_TRUE(shield.ActiveSelf()) << "still on just before 16";
  RunUntil(16.1);
  EXPECT_FALSE(shield.ActiveSelf());
  EXPECT_FLOAT_EQ(controller->currentLifeSpan, controller->lifeSpan) << "ready for the next";

  start = Now();
  Pickup();
  RunUntil(7.9);
  EXPECT_TRUE(shield.ActiveSelf()) << "a fresh 8 seconds after it went off";
  RunUntil(8.1);
  EXPECT_FALSE(shield.ActiveSelf());
}

TEST_F(ShieldControllerTest, ThePictureShowsFullyUntilTheLastTwoSecondsAndBlinksInThem) {
  start = Now();
  Pickup();
  float lowest = 1;
  // The last two of 8 seconds begin at 6. Half a frame is taken off so that rounding in the clock
  // cannot add one more frame, which would already belong to the warning.
  while (Now() - start < 6 - MeteorPlayWorld::kFrameSeconds / 2) {
    world.RunFrame();
    lowest = std::min(lowest, picture->color.a);
  }
  EXPECT_EQ(lowest, 1) << "no warning before the last two seconds";
  int dimmings = 0;
  bool dim = false;
  while (shield.ActiveSelf()) {
    world.RunFrame();
    const bool nowDim = picture->color.a < 0.5f;
    // A dimming is counted when alpha drops below one half after a frame at or above it, so a dark
    // phase lasting several frames counts once.
    if (nowDim && !dim) ++dimmings;
    dim = nowDim;
  }
  EXPECT_GE(dimmings, 4) << "several blinks in the warning";
  EXPECT_LE(dimmings, 10);
}

TEST_F(ShieldControllerTest, TheCountdownStandsStillWhileTheGameIsPaused) {
  Pickup();
  // Some of the life is used up first, so the value held during the pause differs from a freshly
  // filled countdown.
  world.RunFrames(50);
  const float left = controller->currentLifeSpan;
  world.engine.GetClock().SetTimeScale(0);
  world.RunFrames(1000);
  EXPECT_FLOAT_EQ(controller->currentLifeSpan, left);
  EXPECT_TRUE(shield.ActiveSelf());
  world.engine.GetClock().SetTimeScale(1);
}

TEST_F(ShieldControllerTest, EveryMeteorTouchingTheShieldBreaksAndScoresAndTheShieldStays) {
  Pickup();
  for (const float x : {-3.0f, 0.0f, 3.0f}) {
    // Reading the score anew for each meteor ties the gain to that one meteor, not to the sum of
    // those broken before it.
    const int scoreBefore = score.IntegerValue();
    MeteorData& meteor = world.Spawn({x, -2}, MeteorData::MeteorLevel::Medium);
    world.RunFrames(15);
    EXPECT_FALSE(meteor.Object().ActiveSelf()) << "broken at x " << x;
    EXPECT_EQ(score.IntegerValue() - scoreBefore, meteor.ScoreValue);
  }
  EXPECT_TRUE(shield.ActiveSelf());
}

}  // namespace
}  // namespace meteors
