/*
 * Strikes pooled meteors through ManageHealth and checks what is left: the health number, the
 * picture shown, whether the object is still active and how often the break sound played. A strike
 * that leaves at least 1 health shows the crack, while one that leaves less puts the meteor back
 * in its pool without cracking it. The sound player belongs to the world and keeps counting across
 * meteors, so later checks compare with a count taken earlier.
 */
#include "meteors/meteor_health_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "meteors/meteor_world.h"

namespace meteors {
namespace {

using Level = MeteorData::MeteorLevel;

class MeteorHealthManagerTest : public ::testing::Test {
 protected:
  testing::MeteorWorld world;
};

TEST_F(MeteorHealthManagerTest, ALargeMeteorCracksTwiceUnderSmallStrikesAndDiesAtTheThird) {
  MeteorData& data = world.Spawn(Level::Large);
  auto& health = *data.GetComponent<MeteorHealthManager>();

  for (const int expected : {2, 1}) {
    // The normal picture is put back first, so the crack seen afterwards must come from this
    // strike and not from the one before.
    world.Shape(data).UpdateShape(false);
    health.ManageHealth(1);
    EXPECT_EQ(data.MeteorHealth, expected);
    EXPECT_EQ(world.Shown(data), "Asteroid Meteor/normal cracked");
    EXPECT_TRUE(data.Object().ActiveSelf());
  }
  world.Shape(data).UpdateShape(false);
  health.ManageHealth(1);

  EXPECT_EQ(data.MeteorHealth, 0);
  EXPECT_FALSE(data.Object().ActiveSelf()) << "the death handler gave it back to its pool";
  EXPECT_EQ(world.Shown(data), "Asteroid Meteor/normal") << "death instead of a crack";
  EXPECT_EQ(world.player->PlayCount(), 3) << "the break sound plays on every strike";
  EXPECT_EQ(world.player->LastClipName(), "break");
}

TEST_F(MeteorHealthManagerTest, HealthBelowOneIsDeathAndOneIsNot) {
  struct Case {
    Level level;
    int damage;
    int health;
    bool dies;
  };
  // A Medium meteor starts with 2 health: 2 - 3 = -1 is kept below zero, not clamped. Zero damage
  // still counts as a strike, with crack and sound.
  for (const Case& c : {Case{Level::Medium, 3, -1, true}, Case{Level::Medium, 2, 0, true},
                        Case{Level::Medium, 1, 1, false}, Case{Level::Small, 0, 1, false}}) {
    MeteorData& data = world.Spawn(c.level);
    const int playsBefore = world.player->PlayCount();

    data.GetComponent<MeteorHealthManager>()->ManageHealth(c.damage);

    EXPECT_EQ(data.MeteorHealth, c.health) << "damage " << c.damage;
    EXPECT_EQ(!data.Object().ActiveSelf(), c.dies) << "damage " << c.damage;
    EXPECT_EQ(world.Shown(data),
              c.dies ? "Asteroid Meteor/normal" : "Asteroid Meteor/normal cracked")
        << "damage " << c.damage;
    EXPECT_EQ(world.player->PlayCount(), playsBefore + 1);
    GamePoolObjectUtility::Destroy(data.Object());
  }
}

TEST_F(MeteorHealthManagerTest, AMeteorThatDiedInThisLifeTakesNoMoreDamageUntilSpawnedAgain) {
  MeteorData& data = world.Spawn(Level::Small);
  auto& health = *data.GetComponent<MeteorHealthManager>();
  health.ManageHealth(1);
  const int plays = world.player->PlayCount();

  health.ManageHealth(1);

  EXPECT_EQ(data.MeteorHealth, 0);
  EXPECT_EQ(world.player->PlayCount(), plays) << "no second break sound";
}

}  // namespace
}  // namespace meteors
