/*
 * Breaks explosion meteors among other meteors and checks which of them the blast takes, what they
 * add to the score and which sounds are played. A broken meteor leaves play and scores at once,
 * but the blast waits for the explosion's first frame, so a test can look at the state in between.
 * For the same reason a chain moves on by one explosion per frame. The fixture adds a score keeper
 * that collects the points in score, and the distances in the tests are chosen around the edge of
 * the blast.
 */
#include "meteors/explosion_area_effect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_names.h"
#include "core/integer_variable.h"
#include "level/score_manager.h"
#include "meteors/meteor_health_manager.h"
#include "meteors/meteor_movement_controller.h"
#include "meteors/meteor_play_world.h"
#include "platform/physics/box_collider_2d.h"

namespace meteors {
namespace {

using Level = MeteorData::MeteorLevel;

class ExplosionAreaEffectTest : public ::testing::Test {
 protected:
  ExplosionAreaEffectTest() {
    GameObject& object = world.engine.GetWorld().CreateObject("ScoreManager");
    object.SetActive(false);
    object.AddComponent<ScoreManager>()->currentScore = &score;
    object.SetActive(true);
  }

  MeteorData& Spawn(std::string_view kind, Vec2 at, Level level = Level::Small) {
    return world.Spawn(kind, at, level);
  }
  static bool InPlay(const MeteorData& meteor) { return meteor.Object().ActiveSelf(); }
  static void Break(MeteorData& meteor) {
    // Takes off exactly the health that is left, so one call breaks a meteor of any size.
    meteor.GetComponent<MeteorHealthManager>()->ManageHealth(meteor.MeteorHealth);
  }
  // Searched afresh on each call, because explosions come and go between frames.
  std::vector<GameObject*> Explosions() {
    std::vector<GameObject*> found;
    world.engine.GetWorld().FindAllWithTag(GameTags::kExplosion, found);
    return found;
  }
  testing::MeteorPlayWorld world;
  IntegerVariable score;
};

TEST_F(ExplosionAreaEffectTest, ABlastKillsEveryMeteorOfTheSearchedLayersInReachAndEachScores) {
  MeteorData& bomb = Spawn("ExplosionMeteor", {0, 0});
  // Meteors on the layer "Meteors" never touch each other, so they can lie close.
  MeteorData& medium = Spawn("NormalMeteor", {1.5f, 0}, Level::Medium);
  MeteorData& large = Spawn("RicochetMeteor", {0, -2.4f}, Level::Large);
  // Its centre is 2.8 units away, but with a radius of 0.4 its near edge is at 2.4, inside the
  // blast. The equally small meteor at 3.2 has its edge at 2.8, outside, so the two pin the reach
  // between 2.4 and 2.8.
  MeteorData& grazed = Spawn("NormalMeteor", {-2.8f, 0}, Level::Small);
  MeteorData& solid = Spawn("NormalMeteor", {0, 2}, Level::Large);
  solid.InitializeMeteor(Level::Large, 1.5f, true);
  MeteorData& thrown = Spawn("NormalMeteor", {-1, 1}, Level::Medium);
  // With its own movement off and its layer changed, the meteor stands in for a thrown one without
  // any touch input.
  thrown.GetComponent<MeteorMovementController>()->SetEnabled(false);
  thrown.Object().SetLayer("Thrown_Meteor");
  MeteorData& beyond = Spawn("NormalMeteor", {3.2f, 0}, Level::Small);
  const int soundsBefore = world.player->PlayCount();

  Break(bomb);
  EXPECT_FALSE(InPlay(bomb));
  EXPECT_EQ(score.IntegerValue(), 10) << "the blast comes before the explosion's first frame";
  world.RunFrame();

  for (const MeteorData* dead : {&medium, &large, &grazed, &solid, &thrown}) {
    EXPECT_FALSE(InPlay(*dead)) << dead->Object().TagName() << " " << dead->MeteorHealth;
  }
  EXPECT_TRUE(InPlay(beyond)) << "its edge is 2.8 units away";
  // In order: bomb, medium, large, grazed, solid and thrown, 120 in all. A small meteor gives 10,
  // a medium one 20 and a large one 30.
  EXPECT_EQ(score.IntegerValue(), 10 + 20 + 30 + 10 + 30 + 20);
  ASSERT_EQ(Explosions().size(), 1u);
  // The blast sounds before it breaks its victims, so the last clip is a break and not the
  // explosion.
  EXPECT_EQ(world.player->LastClipName(), "break");
  EXPECT_EQ(world.player->PlayCount(), soundsBefore + 1 + 1 + 5) << "bomb, blast, five breaks";
}

TEST_F(ExplosionAreaEffectTest, TheBlastSoundsOnceAndTheExplosionRemovesItselfAfterItsEffect) {
  MeteorData& bomb = Spawn("ExplosionMeteor", {0, 0});
  Break(bomb);
  // Read after the break, so the bomb's own sound is left out and the next one is the blast.
  const int soundsBefore = world.player->PlayCount();
  world.RunFrame();
  EXPECT_EQ(world.player->PlayCount(), soundsBefore + 1);
  EXPECT_EQ(world.player->LastClipName(), "explosion");
  // With the frame above, 24 frames have passed and the explosion is still there; after three more
  // it must be gone.
  world.RunFrames(23);
  EXPECT_EQ(Explosions().size(), 1u) << "shown for half a second";
  world.RunFrames(3);
  EXPECT_TRUE(Explosions().empty());
  EXPECT_EQ(world.player->PlayCount(), soundsBefore + 1) << "one blast only";
}

TEST_F(ExplosionAreaEffectTest, ExplosionsChainAndTheSecondReachesWhatOnlyItCovers) {
  MeteorData& first = Spawn("ExplosionMeteor", {0, 0});
  MeteorData& second = Spawn("ExplosionMeteor", {2.2f, 0});
  // It lies 4.4 units from the first explosion but only 2.2 from the second, the same gap as
  // between the two bombs.
  MeteorData& nearSecond = Spawn("NormalMeteor", {4.4f, 0}, Level::Large);
  MeteorData& farSide = Spawn("NormalMeteor", {-3.3f, 0});

  Break(first);
  world.RunFrame();
  EXPECT_FALSE(InPlay(second));
  EXPECT_TRUE(InPlay(nearSecond)) << "out of the first blast";
  // The second explosion was made during the first one's blast and has not gone off yet; its turn
  // comes in the next frame.
  EXPECT_EQ(Explosions().size(), 2u);
  world.RunFrame();

  EXPECT_FALSE(InPlay(nearSecond)) << "the second blast reaches it";
  EXPECT_TRUE(InPlay(farSide));
  EXPECT_EQ(score.IntegerValue(), 10 + 10 + 30);
}

TEST_F(ExplosionAreaEffectTest, AnExplosionMeteorBrokenByAThrownMeteorExplodes) {
  MeteorData& bomb = Spawn("ExplosionMeteor", {0, 2});
  MeteorData& neighbour = Spawn("NormalMeteor", {1.6f, 2}, Level::Medium);
  MeteorData& thrown = Spawn("NormalMeteor", {0, -1}, Level::Large);
  thrown.GetComponent<MeteorMovementController>()->SetEnabled(false);
  thrown.Object().SetLayer("Thrown_Meteor");
  // Sent straight up at the bomb three units above; ten frames cover the flight, the strike and
  // the blast that follows.
  testing::MeteorPlayWorld::Body(thrown).SetVelocity({0, 30});
  world.RunFrames(10);

  EXPECT_FALSE(InPlay(bomb));
  EXPECT_FALSE(InPlay(neighbour));
  EXPECT_FALSE(InPlay(thrown)) << "it survived the strike, not the blast";
  EXPECT_EQ(score.IntegerValue(), 10 + 20 + 30);
}

TEST_F(ExplosionAreaEffectTest, AnExplosionMeteorBreakingOnTheGroundBaseAlsoExplodes) {
  world.Obstacle("Ground_Base", {0, -3});
  MeteorData& bomb = Spawn("ExplosionMeteor", {0, 0});
  // Falling as fast a little above it, in reach when it lands.
  MeteorData& above = Spawn("NormalMeteor", {0.5f, 1.8f});
  // The bomb lands after about 80 frames; alone, the other would land after about 140.
  world.RunFrames(100);

  EXPECT_FALSE(InPlay(bomb));
  EXPECT_FALSE(InPlay(above));
  // The bomb lands near frame 80, so at frame 100 its explosion is about 20 frames old and still
  // shown. A much longer run would find none.
  EXPECT_EQ(Explosions().size(), 1u);
  EXPECT_EQ(score.IntegerValue(), 10 + 10) << "the bomb on the base and the blast's victim";
}

TEST_F(ExplosionAreaEffectTest, TheBlastPassesOverACollidersWithoutHealthOnTheSearchedLayers) {
  // Made before the meteors, so the query returns it first.
  GameObject& stranger = world.engine.GetWorld().CreateObject("Stranger");
  stranger.SetLayer("Meteors");
  stranger.GetTransform().SetPosition({1, 0, 0});
  stranger.AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  MeteorData& bomb = Spawn("ExplosionMeteor", {0, 0});
  // On the far side of the bomb from the stranger. A search that gave up at the first collider
  // without health would leave this meteor in play.
  MeteorData& meteor = Spawn("NormalMeteor", {-1, 0});

  Break(bomb);
  world.RunFrame();

  EXPECT_FALSE(InPlay(meteor));
  EXPECT_FALSE(stranger.IsDestroyed());
  // Bomb and meteor give 10 each; the stranger adds nothing.
  EXPECT_EQ(score.IntegerValue(), 20);
}

}  // namespace
}  // namespace meteors
