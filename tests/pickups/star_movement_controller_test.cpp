/*
 * Drops a yellow star into a StarWorld and checks its fall against game time: the distance in one
 * second, no movement while paused, and a spin that stays off the root transform.
 */
#include "pickups/star_movement_controller.h"

#include <gtest/gtest.h>

#include "pickups/star_world.h"

namespace meteors {
namespace {

using testing::StarWorld;

TEST(StarMovementControllerTest, AYellowStarOfSpeed2Falls2UnitsAGameSecondAndStandsStillPaused) {
  StarWorld world;
  StarData& star = world.SpawnStar("YellowStar", {1, 6, 0});
  star.SetSpeed(2);
  const Vec3 start = star.GetTransform().Position();

  world.RunGameSeconds(1);
  const Vec3 afterASecond = star.GetTransform().Position();
  EXPECT_NEAR(start.y - afterASecond.y, 2, 1e-3);
  EXPECT_EQ(afterASecond.x, start.x) << "straight down";

  world.engine.GetClock().SetTimeScale(0);
  // Sixty frames are 1.2 seconds of steps, a fall of 2.4 units at normal speed. They are counted
  // directly because RunGameSeconds waits for game time, which stands still here.
  world.RunFrames(60);
  EXPECT_EQ(star.GetTransform().Position(), afterASecond);
}

TEST(StarMovementControllerTest, TheSpinTurnsThePictureAndLeavesTheAxesTheFallFollows) {
  StarWorld world;
  StarData& star = world.SpawnStar("YellowStar", {0, 6, 0});
  world.RunGameSeconds(0.25);

  EXPECT_EQ(star.GetTransform().Rotation(), 0);
  EXPECT_NE(star.Object().Child(0)->GetTransform().Rotation(), 0);
}

}  // namespace
}  // namespace meteors
