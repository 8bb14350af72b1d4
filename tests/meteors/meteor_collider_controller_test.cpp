/*
 * Plays meteors into one another and into scene objects in a small running level, then checks
 * health, score, sounds, break effects and whether a meteor is still in play. The usual course is
 * to spawn from the pool through the play world, send some meteors flying with Throw, run a fixed
 * number of frames and read the results. Health and power both go 1, 2, 3 from Small to Large, and
 * a broken meteor scores 10, 20 or 30. The score and the sound count keep rising within a test, so
 * the scoring loops measure changes from values taken before each case.
 */
#include "meteors/meteor_collider_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/integer_variable.h"
#include "level/score_manager.h"
#include "meteors/meteor_health_manager.h"
#include "meteors/meteor_movement_controller.h"
#include "meteors/meteor_play_world.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/render/sprite_renderer.h"

namespace meteors {
namespace {

using Level = MeteorData::MeteorLevel;

// gtest builds a new fixture for each test, so the score starts afresh, and the world's
// constructor empties the pool of meteors left by the test before.
class MeteorColliderControllerTest : public ::testing::Test {
 protected:
  MeteorColliderControllerTest() {
    GameObject& object = world.engine.GetWorld().CreateObject("ScoreManager");
    // Linked before it is created, as the scene data does.
    object.SetActive(false);
    object.AddComponent<ScoreManager>()->currentScore = &score;
    object.SetActive(true);
  }

  // What the touch controller does at a throw, without the finger.
  static void Throw(MeteorData& meteor, Vec2 velocity) {
    // The layer set here outlasts the throw: a survivor still carries it after a hit, and it goes
    // back to "Meteors" when the pool brings the meteor out again.
    meteor.GetComponent<MeteorMovementController>()->SetEnabled(false);
    meteor.Object().SetLayer("Thrown_Meteor");
    testing::MeteorPlayWorld::Body(meteor).SetVelocity(velocity);
  }
  static bool InPlay(const MeteorData& meteor) { return meteor.Object().ActiveSelf(); }
  static std::string Shown(const MeteorData& meteor) {
    return meteor.Object().GetComponentInChildren<SpriteRenderer>()->sprite.Name();
  }

  // The break effects now in play.
  std::vector<GameObject*> Pieces() {
    // Effects are matched by name, so this finds the asteroid skin's pieces alone. An effect that
    // has ended drops out because only active objects are visited.
    std::vector<GameObject*> found;
    world.engine.GetWorld().ForEachActiveObject([&](GameObject& object) {
      if (object.Name() == "AsteroidPieces") found.push_back(&object);
    });
    return found;
  }

  testing::MeteorPlayWorld world;
  IntegerVariable score;
};

TEST_F(MeteorColliderControllerTest, AThrownMeteorAndTheOneItStrikesTakeEachOthersPower) {
  struct Case {
    Level thrown;
    Level struck;
    int thrownHealth;  // below 1: it broke
    int struckHealth;
  };
  // Each expected health is the full health minus the other's power. Small thrown at Large gives 1
  // - 3 = -2 and 3 - 1 = 2, so the small one breaks and the large one stays with a crack. The
  // second case swaps the roles: being the thrown one changes nothing in the sums.
  for (const Case& c :
       {Case{Level::Small, Level::Large, 1 - 3, 3 - 1},
        Case{Level::Large, Level::Small, 3 - 1, 1 - 3}, Case{Level::Medium, Level::Medium, 0, 0}}) {
    const int scoreBefore = score.IntegerValue();
    const int soundsBefore = world.player->PlayCount();
    MeteorData& struck = world.Spawn({0, 2}, c.struck);
    MeteorData& thrown = world.Spawn({0, -2}, c.thrown);
    Throw(thrown, {0, 20});
    world.RunFrames(15);

    const std::string label = std::to_string(static_cast<int>(c.thrown)) + " at " +
                              std::to_string(static_cast<int>(c.struck));
    EXPECT_EQ(thrown.MeteorHealth, c.thrownHealth) << label;
    EXPECT_EQ(struck.MeteorHealth, c.struckHealth) << label;
    int expectedScore = 0;
    // The score is built from whichever of the two broke: 10 for a lone Small, 20 + 20 = 40 when
    // two Mediums bring each other to 0.
    for (const auto* meteor : {&thrown, &struck}) {
      const bool broke = meteor->MeteorHealth < 1;
      EXPECT_EQ(InPlay(*meteor), !broke) << label;
      if (broke) {
        expectedScore += meteor->ScoreValue;
      } else {
        EXPECT_EQ(Shown(*meteor), "meteors/asteroid/cracked") << label;
      }
    }
    EXPECT_EQ(score.IntegerValue() - scoreBefore, expectedScore) << label;
    // Two sounds are expected in all three cases, so a meteor that survives with a crack is heard
    // just as a broken one is.
    EXPECT_EQ(world.player->PlayCount() - soundsBefore, 2) << "one break sound each";
    if (InPlay(thrown)) {
      EXPECT_TRUE(world.OnLayer(thrown, "Thrown_Meteor")) << label;
      EXPECT_GT(world.Body(thrown).Velocity().y, 0) << "still flying: " << label;
    }
    // Survivors are put away too, since the next case uses the same two places and the same path
    // between them.
    for (auto* meteor : {&thrown, &struck}) GamePoolObjectUtility::Destroy(meteor->Object());
  }
}

// With both meteors in flight the exchange happens twice. Large against Small: 3 - 1 = 2, then 2 -
// 1 = 1, so the large one lives. Large against Medium: 3 - 2 = 1, then 1 - 2 = -1, so it breaks as
// well. The right one stops counting after the first exchange, at -2 and -1.
TEST_F(MeteorColliderControllerTest, TwoThrownMeteorsExchangeTwiceButABrokenOneTakesNoMore) {
  struct Case {
    Level left;
    Level right;
    int leftHealth;
  };
  // Large against Small: the small one breaks in the first exchange, and the large one
  // takes its power in the second as well. Large against Medium: the second exchange
  // breaks the large one too.
  for (const Case& c : {Case{Level::Large, Level::Small, 3 - 1 - 1},
                        Case{Level::Large, Level::Medium, 3 - 2 - 2}}) {
    const int scoreBefore = score.IntegerValue();
    MeteorData& left = world.Spawn({-1.5f, 0}, c.left);
    MeteorData& right = world.Spawn({1.5f, 0}, c.right);
    Throw(left, {10, 0});
    Throw(right, {-10, 0});
    world.RunFrames(15);

    EXPECT_EQ(left.MeteorHealth, c.leftHealth);
    EXPECT_EQ(right.MeteorHealth, 1 + static_cast<int>(c.right) - 3)
        << "a broken meteor takes no damage after its death";
    EXPECT_EQ(InPlay(left), c.leftHealth >= 1);
    EXPECT_FALSE(InPlay(right));
    EXPECT_EQ(score.IntegerValue() - scoreBefore,
              right.ScoreValue + (InPlay(left) ? 0 : left.ScoreValue))
        << "one score per broken meteor";
    for (auto* meteor : {&left, &right}) GamePoolObjectUtility::Destroy(meteor->Object());
  }
}

TEST_F(MeteorColliderControllerTest,
       TheShieldTheBlackHolesCentreAndTheGroundBaseBreakAnyMeteorAndEachBreakScores) {
  struct Case {
    const char* tag;
    int points;
  };
  // The break does not ask what broke the meteor: landing on the ground base scores too.
  for (const Case& c : {Case{"Ground_Base", 20}, Case{"Shield_Object", 20},
                        Case{"Black_Hole_Center", 20}, Case{"Untagged", 0}}) {
    const char* tag = c.tag;
    // The "Untagged" box is the control: the same solid obstacle in the same place, which shows
    // that the tag decides the break and not the contact.
    GameObject& obstacle = world.Obstacle(tag, {0, -1.5f});
    for (const bool thrown : {false, true}) {
      const int scoreBefore = score.IntegerValue();
      const int soundsBefore = world.player->PlayCount();
      MeteorData& meteor = world.Spawn({0, -0.5f}, Level::Medium);
      if (thrown) Throw(meteor, {0, -10});
      // Short of the half second that the break effect lasts.
      world.RunFrames(15);

      // The string_view makes this compare the characters; two plain const char pointers would
      // compare addresses.
      const bool breaks = std::string_view(tag) != "Untagged";
      EXPECT_EQ(InPlay(meteor), !breaks) << tag << (thrown ? " thrown" : " falling");
      EXPECT_EQ(score.IntegerValue() - scoreBefore, c.points) << tag;
      EXPECT_EQ(world.player->PlayCount() - soundsBefore, breaks ? 1 : 0) << tag;
      EXPECT_EQ(Pieces().size(), breaks ? 1u : 0u) << tag;
      EXPECT_EQ(meteor.MeteorHealth, 2) << "no damage is dealt, it just breaks";
      GamePoolObjectUtility::Destroy(meteor.Object());
      // Without this wait the next pass would still count this pass's pieces.
      world.RunFrames(30);  // the effect is gone after half a second
    }
    world.engine.GetWorld().Destroy(obstacle);
    world.RunFrame();
  }
}

TEST_F(MeteorColliderControllerTest, ADestroyerAreaPutsMeteorsAwaySilentlyAndOtherAreasDoNot) {
  struct Case {
    const char* layer;
    bool thrown;
    bool putAway;
  };
  for (const Case& c : {Case{"Destroyers", false, true}, Case{"Destroyers", true, true},
                        Case{"Pickups", true, false}}) {
    GameObject& area = world.engine.GetWorld().CreateObject("Area");
    area.SetLayer(c.layer);
    area.GetTransform().SetPosition({0, -1.5f, 0});
    auto* box = area.AddComponent<BoxCollider2D>();
    box->SetSize({6, 0.5f});
    // A trigger reports the overlap without stopping the meteor, so on "Pickups" the thrown one
    // flies on and stays in play.
    box->SetTrigger(true);
    const int soundsBefore = world.player->PlayCount();
    const std::size_t piecesBefore = Pieces().size();
    MeteorData& meteor = world.Spawn({0, 0}, Level::Large);
    if (c.thrown) Throw(meteor, {0, -10});
    // A falling meteor is spawned with a speed of 1.5 against the 10 of a thrown one, so it needs
    // more frames to reach the area.
    world.RunFrames(c.thrown ? 10 : 60);

    EXPECT_EQ(InPlay(meteor), !c.putAway) << c.layer << (c.thrown ? " thrown" : " falling");
    EXPECT_EQ(score.IntegerValue(), 0);
    EXPECT_EQ(world.player->PlayCount(), soundsBefore);
    EXPECT_EQ(Pieces().size(), piecesBefore);
    if (c.putAway) {
      // The pool hands back the instance just put away, so in the second case the layer is checked
      // on the very meteor that wore "Thrown_Meteor". As both names mean one object, the single
      // Destroy below covers them.
      MeteorData& again = world.Spawn({3, 3}, Level::Large);
      ASSERT_EQ(&again, &meteor);
      EXPECT_TRUE(world.OnLayer(again, "Meteors")) << "the pool's restart puts it back";
    }
    GamePoolObjectUtility::Destroy(meteor.Object());
    world.engine.GetWorld().Destroy(area);
    world.RunFrame();
  }
}

TEST_F(MeteorColliderControllerTest, TheBreakEffectAppearsOnThePictureAtThreeTimesTheMeteorsScale) {
  MeteorData& meteor = world.Spawn({1, 2}, Level::Large);
  GameObject& picture = *meteor.Object().Child(0);
  // The offset and the turn set the picture apart from the meteor's own position and rotation. An
  // effect placed at the meteor's root, or one that took over the 30 degrees, would fail the
  // checks below.
  picture.GetTransform().SetLocalPosition({1, -2, 0});
  meteor.GetTransform().SetRotation(30);
  const Vec3 pictureAt = picture.GetTransform().Position();

  meteor.GetComponent<MeteorColliderController>()->DeathHandler();

  const std::vector<GameObject*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0]->GetTransform().Position(), pictureAt);
  EXPECT_EQ(pieces[0]->GetTransform().Rotation(), 0);
  // 0.96 is three times a scale of 0.32.
  EXPECT_NEAR(pieces[0]->GetTransform().LocalScale().x, 0.96f, 1e-5f);
  EXPECT_NEAR(pieces[0]->GetTransform().LocalScale().y, 0.96f, 1e-5f);
  EXPECT_EQ(meteor.GetComponent<MeteorColliderController>()->meteorPiecesEffect,
            &world.library.GetTemplate("AsteroidPieces"));
  EXPECT_EQ(score.IntegerValue(), 30);
  EXPECT_FALSE(InPlay(meteor));
}

TEST_F(MeteorColliderControllerTest, ABrokenMeteorNeverBreaksAgainUntilItIsSpawnedAgain) {
  // A small thrown meteor meets two falling ones at the same moment: it breaks at the
  // first and is no longer in play at the second, which still takes its power.
  MeteorData& first = world.Spawn({0, 1});
  // Spawn runs a frame each time, so the first meteor hangs one falling step lower than this one.
  MeteorData& second = world.Spawn({0, 1});
  MeteorData& thrown = world.Spawn({0, -1});
  Throw(thrown, {0, 10});
  world.RunFrames(10);

  EXPECT_FALSE(InPlay(first));
  EXPECT_FALSE(InPlay(second));
  EXPECT_FALSE(InPlay(thrown));
  // The first contact leaves 1 - 1 = 0; a second loss would show as -1.
  EXPECT_EQ(thrown.MeteorHealth, 0) << "no damage after its death";
  EXPECT_EQ(score.IntegerValue(), 30) << "one score for each of the three";
  EXPECT_EQ(Pieces().size(), 3u);

  auto& controller = *thrown.GetComponent<MeteorColliderController>();
  // Called directly on a meteor already out of play, the handler must add neither score nor
  // pieces.
  controller.DeathHandler();
  EXPECT_EQ(score.IntegerValue(), 30);
  EXPECT_EQ(Pieces().size(), 3u);

  MeteorData& again = world.Spawn({2, 0});
  // The pool has to return this same meteor, or the controller reference taken above would not
  // belong to the one spawned here.
  ASSERT_EQ(&again, &thrown);
  EXPECT_FALSE(controller.IsOutOfPlay());
  // One point is the whole health of a Small meteor, so this breaks it without a collision and
  // adds its 10 to the 30.
  again.GetComponent<MeteorHealthManager>()->ManageHealth(1);
  EXPECT_EQ(score.IntegerValue(), 40) << "a new life scores again";
  EXPECT_EQ(Pieces().size(), 4u);
}

TEST_F(MeteorColliderControllerTest, ThrowingOneMeteorAtAnotherWithAFingerBreaksBothAndScoresBoth) {
  MeteorData& target = world.Spawn({0.5f, 3});
  MeteorData& meteor = world.Spawn({-1, -3});
  const Vec2 start = world.ScreenOf(meteor);
  world.input().Press(4, start);
  world.RunFrame();
  // Aim from where the finger went down towards the target, a quarter of the way.
  const Vec2 aim = start + (world.ScreenOf(target) - start) * 0.25f;
  world.input().Move(4, aim);
  world.RunFrame();
  world.input().Release(4, aim);
  world.RunFrames(20);

  EXPECT_FALSE(InPlay(meteor));
  EXPECT_FALSE(InPlay(target));
  EXPECT_EQ(score.IntegerValue(), meteor.ScoreValue + target.ScoreValue);
  EXPECT_EQ(score.IntegerValue(), 20);
  EXPECT_EQ(Pieces().size(), 2u);
}

}  // namespace
}  // namespace meteors
