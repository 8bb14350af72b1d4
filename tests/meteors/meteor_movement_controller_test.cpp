/*
 * Runs meteors through real frames and checks that the movement controller, while enabled, sets
 * the body's velocity to straight down at the meteor's speed. Disabling the controller leaves
 * whatever velocity was set last, and spawning from the pool enables it again.
 */
#include "meteors/meteor_movement_controller.h"

#include <gtest/gtest.h>

#include "meteors/meteor_world.h"

namespace meteors {
namespace {

using Level = MeteorData::MeteorLevel;
using testing::MeteorWorld;

// Enough 1/60 s frames for several 0.02 s physics steps.
constexpr int kFrames = 12;

class MeteorMovementControllerTest : public ::testing::Test {
 protected:
  MeteorWorld world;
};

TEST_F(MeteorMovementControllerTest, FallsStraightDownAtItsSpeedWhateverPushedIt) {
  MeteorData& data = world.Spawn(Level::Large);
  auto& body = *data.GetComponent<Rigidbody2D>();
  data.SetMeteorSpeed(3.5f);
  body.SetVelocity({4, 1});
  const Vec3 start = data.GetTransform().Position();

  world.RunFrames(kFrames);

  EXPECT_EQ(body.Velocity().x, 0);
  EXPECT_FLOAT_EQ(body.Velocity().y, -3.5f);
  const Vec3 end = data.GetTransform().Position();
  EXPECT_FLOAT_EQ(end.x, start.x) << "the push is overwritten before the body moves";
  // Twelve frames of 1/60 s are 0.2 s, so the fall is about 0.7 units. Frames and 0.02 s steps do
  // not line up, hence the tolerance of one step, 0.07 units.
  EXPECT_NEAR(start.y - end.y, 3.5f * kFrames / 60, 3.5f * Clock::kPhysicsStep)
      << "the fall covers the speed times the time stepped, give or take one step";
}

TEST_F(MeteorMovementControllerTest, ADisabledControllerLeavesTheVelocityAloneUntilEnabledAgain) {
  MeteorData& data = world.Spawn(Level::Small);
  auto& body = *data.GetComponent<Rigidbody2D>();
  auto& movement = *data.GetComponent<MeteorMovementController>();

  movement.SetEnabled(false);
  body.SetVelocity({1.5f, 2});
  world.RunFrames(kFrames);
  EXPECT_FLOAT_EQ(body.Velocity().x, 1.5f);
  EXPECT_FLOAT_EQ(body.Velocity().y, 2);

  movement.SetEnabled(true);
  world.RunFrames(kFrames);
  EXPECT_EQ(body.Velocity().x, 0);
  EXPECT_FLOAT_EQ(body.Velocity().y, -MeteorWorld::kSpeed);
}

TEST_F(MeteorMovementControllerTest, APooledMeteorFallsAgainInItsNextLife) {
  MeteorData& data = world.Spawn(Level::Medium);
  data.GetComponent<MeteorMovementController>()->SetEnabled(false);
  GamePoolObjectUtility::Destroy(data.Object());

  MeteorData& reused = world.Spawn(Level::Medium);

  // Without the same object back, a new meteor that was never disabled would pass the next check
  // and prove nothing.
  ASSERT_EQ(&reused, &data);
  EXPECT_TRUE(reused.GetComponent<MeteorMovementController>()->Enabled());
}

}  // namespace
}  // namespace meteors
