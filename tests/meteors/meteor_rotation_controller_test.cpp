/*
 * Checks the spin of the meteor's picture, a child object that turns while the root keeps its
 * angle. The rate is 100 degrees a second per unit of speed, and the sign is settled once per
 * object, so a pooled meteor keeps it in later lives. The spin follows the scaled clock and does
 * not depend on the movement controller.
 */
#include "meteors/meteor_rotation_controller.h"

#include <gtest/gtest.h>

#include <set>

#include "meteors/meteor_world.h"

namespace meteors {
namespace {

using Level = MeteorData::MeteorLevel;
using testing::MeteorWorld;

constexpr int kFrames = 30;

class MeteorRotationControllerTest : public ::testing::Test {
 protected:
  MeteorWorld world;

  static MeteorRotationController& Rotation(const MeteorData& data) {
    return *data.Object().GetComponentInChildren<MeteorRotationController>();
  }
  static float PictureAngle(const MeteorData& data) {
    return data.Object().Child(0)->GetTransform().LocalRotation();
  }
};

TEST_F(MeteorRotationControllerTest, SpinsAHundredDegreesPerUnitOfSpeedEachWayOnSomeMeteors) {
  std::set<int> directions;
  for (int i = 0; i < 8; ++i) {
    // The meteors are not given back between passes; a reused one would keep its direction, and
    // one sign would be all the set ever saw.
    MeteorData& data = world.Spawn(Level::Small);
    const MeteorRotationController& rotation = Rotation(data);
    data.SetMeteorSpeed(1.5f);
    const float before = PictureAngle(data);

    world.RunFrames(kFrames);

    ASSERT_TRUE(rotation.zRotation == 1 || rotation.zRotation == -1) << rotation.zRotation;
    directions.insert(rotation.zRotation);
    EXPECT_FLOAT_EQ(rotation.rotationSpeed, 150);
    // 30 frames of 1/60 s are half a second, so 150 degrees a second turn the picture by 75
    // degrees either way.
    EXPECT_NEAR(PictureAngle(data) - before, rotation.zRotation * 150.0f * kFrames / 60, 0.01f);
    EXPECT_EQ(data.GetTransform().Rotation(), 0) << "only the picture turns";
  }
  EXPECT_EQ(directions.size(), 2u) << "eight meteors, all turning the same way";
}

TEST_F(MeteorRotationControllerTest, KeepsItsDirectionInLaterLivesAndSpinsWhileHeld) {
  MeteorData& data = world.Spawn(Level::Large);
  const int direction = Rotation(data).zRotation;
  GamePoolObjectUtility::Destroy(data.Object());
  MeteorData& reused = world.Spawn(Level::Large);
  ASSERT_EQ(&reused, &data);
  reused.GetComponent<MeteorMovementController>()->SetEnabled(false);
  const float before = PictureAngle(reused);

  world.RunFrames(kFrames);

  EXPECT_EQ(Rotation(reused).zRotation, direction);
  EXPECT_NEAR(PictureAngle(reused) - before, direction * MeteorWorld::kSpeed * 100 * kFrames / 60,
              0.01f);
}

TEST_F(MeteorRotationControllerTest, StandsStillAtTimeScaleZero) {
  MeteorData& data = world.Spawn(Level::Medium);
  world.engine.GetClock().SetTimeScale(0);
  const float before = PictureAngle(data);

  world.RunFrames(kFrames);

  EXPECT_EQ(PictureAngle(data), before);
}

}  // namespace
}  // namespace meteors
