/*
 * Checks how a meteor's record is filled from its level, when that replaces values already set,
 * and what reuse from the pool resets. Initialising is the central step: it sets health, power,
 * score and scale, and with them the look and whether the meteor can be touched. The tests call it
 * directly, reach it through a spawn, or leave it to the first frame.
 */
#include "meteors/meteor_data.h"

#include <gtest/gtest.h>

#include "meteors/meteor_touch_controller.h"
#include "meteors/meteor_world.h"

namespace meteors {
namespace {

using Level = MeteorData::MeteorLevel;

class MeteorDataTest : public ::testing::Test {
 protected:
  testing::MeteorWorld world;
};

TEST_F(MeteorDataTest, InitializeMeteorFillsTheRecordFromTheLevel) {
  struct Case {
    Level level;
    int value;  // health and power
    int score;
    float scale;
  };
  for (const Case& c : {Case{Level::Small, 1, 10, 0.18f}, Case{Level::Medium, 2, 20, 0.25f},
                        Case{Level::Large, 3, 30, 0.32f}}) {
    MeteorData& data = world.Spawn(c.level);
    // The spawned meteor is initialised again with a speed of its own and as a solid one, so these
    // values must come from this call.
    data.InitializeMeteor(c.level, 3.5f, true);

    EXPECT_EQ(data.Level(), c.level);
    EXPECT_EQ(data.MeteorSpeed(), 3.5f);
    EXPECT_TRUE(data.IsSolidMeteor());
    EXPECT_EQ(data.MeteorHealth, c.value);
    EXPECT_EQ(data.MeteorPower, c.value);
    EXPECT_EQ(data.ScoreValue, c.score);
    const Vec3 scale = data.GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, c.scale);
    EXPECT_FLOAT_EQ(scale.y, c.scale);
    EXPECT_EQ(scale.z, 0);
    EXPECT_EQ(world.Shown(data), "Asteroid Meteor/solid");
  }
}

TEST_F(MeteorDataTest, ALevelOutsideTheTableLeavesHealthPowerSizeAndScoreAlone) {
  MeteorData& data = world.Spawn(Level::Medium);

  // One past the last level. Level, speed and solidity are still taken over, while health, power,
  // score and scale keep the medium values 2, 2, 20 and 0.25.
  data.InitializeMeteor(static_cast<Level>(3), 4, true);

  EXPECT_EQ(static_cast<int>(data.Level()), 3);
  EXPECT_EQ(data.MeteorSpeed(), 4);
  EXPECT_EQ(data.MeteorHealth, 2);
  EXPECT_EQ(data.MeteorPower, 2);
  EXPECT_EQ(data.ScoreValue, 20);
  EXPECT_FLOAT_EQ(data.GetTransform().LocalScale().x, 0.25f);
  EXPECT_FALSE(data.GetComponent<MeteorTouchController>()->Enabled());
}

TEST_F(MeteorDataTest, ASolidMeteorCannotBeTouchedUntilItIsReusedAsANormalOne) {
  MeteorData& solid = world.Spawn(Level::Large, true);
  EXPECT_FALSE(solid.GetComponent<MeteorTouchController>()->Enabled());
  // Cracked while solid, so the next life has two changes of look to undo.
  world.Shape(solid).ShowCrackedMeteor();

  GamePoolObjectUtility::Destroy(solid.Object());
  MeteorData& reused = world.Spawn(Level::Small, false);

  // The checks that follow prove a reset only if the pool returned the same object.
  ASSERT_EQ(&reused, &solid);
  EXPECT_TRUE(reused.GetComponent<MeteorTouchController>()->Enabled());
  EXPECT_EQ(world.Shown(reused), "Asteroid Meteor/normal")
      << "neither the solid look nor the crack of the earlier life is left";
  EXPECT_EQ(reused.MeteorHealth, 1);
}

TEST_F(MeteorDataTest, ForceInitializeDecidesWhetherEditorValuesAreReplacedBeforeTheFirstFrame) {
  for (const bool force : {false, true}) {
    // Copied directly and not spawned, so the values below are in place before the first frame
    // decides about them.
    GameObject& placed = world.engine.GetWorld().Instantiate(*world.meteor);
    auto& data = *placed.GetComponent<MeteorData>();
    data.forceInitialize = force;
    data.meteorLevel = Level::Large;
    // 7, 5 and 99 match no level, so it is plain afterwards whether they were kept or replaced by
    // 3, 3 and 30.
    data.MeteorHealth = 7;
    data.MeteorPower = 5;
    data.ScoreValue = 99;

    world.RunFrame();

    EXPECT_EQ(data.MeteorHealth, force ? 3 : 7) << "forceInitialize " << force;
    EXPECT_EQ(data.MeteorPower, force ? 3 : 5) << "forceInitialize " << force;
    EXPECT_EQ(data.ScoreValue, force ? 30 : 99) << "forceInitialize " << force;
  }
}

TEST_F(MeteorDataTest, SoundsPlayOnTheAudioManagersPlayerAtFullVolume) {
  MeteorData& data = world.Spawn(Level::Small);
  // Both sounds are counted on this shared player, so the link is checked before they are played.
  ASSERT_EQ(data.mainAudioSource.Get(), world.player);

  data.PlayThrowSound();
  EXPECT_EQ(world.player->LastClipName(), "throw");
  data.PlayBreakSound();

  EXPECT_EQ(world.player->PlayCount(), 2);
  EXPECT_EQ(world.player->LastClipName(), "break");
  EXPECT_EQ(world.player->LastVolume(), 1.0f);
}

}  // namespace
}  // namespace meteors
