/*
 * Drops bodies onto the ground base and checks what the contact brings, depending on the body's
 * layer: an explosion and a lost level, or nothing. The fixture builds the base and the falling
 * bodies in a LevelWorld, and a ContactProbe on each body logs its contacts. Tests that ask about
 * the game over add the game manager, then the base, then drop a body and run enough frames for it
 * to land. A separate suite resizes the screen and compares the base's contact box with the
 * visible width.
 */
#include "level/ground_base_collider_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/level_world.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_test.h"
#include "platform/physics/rigidbody_2d.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using testing::ContactProbe;
using testing::LevelWorld;

constexpr float kBaseY = -7;
constexpr Vec2 kBaseSize{4, 1};
constexpr float kMeteorRadius = 0.4f;
constexpr float kFallSpeed = 3;

class GroundBaseTest : public ::testing::Test {
 protected:
  // The scale stretches the collider as well, so the base's width in the world is the collider's
  // width times scaleX.
  GameObject& AddBase(float scaleX = 1) {
    GameObject& object = level.world.CreateObject("Ground Base");
    object.SetActive(false);  // so that the template is in place before it is created
    object.SetTag("Ground_Base");
    object.GetTransform().SetPosition({0, kBaseY, 0});
    object.GetTransform().SetLocalScale({scaleX, 1, 1});
    object.AddComponent<BoxCollider2D>()->SetSize(kBaseSize);
    object.AddComponent<GroundBaseColliderController>()->explosion = &explosion;
    object.SetActive(true);
    return object;
  }

  // A body falling onto the base from just above it, on the given layer.
  ContactProbe& DropOnBase(const std::string& layer, float x) {
    GameObject& object = level.world.CreateObject("Falling " + layer);
    object.SetLayer(layer);
    // The base's top lies at -7 + 0.5 = -6.5, so the body starts at -6.5 + 0.4 + 0.2 = -5.9. That
    // leaves a gap of 0.2, which a speed of 3 closes in about 0.07 s.
    object.GetTransform().SetPosition({x, kBaseY + kBaseSize.y / 2 + kMeteorRadius + 0.2f, 0});
    auto& body = *object.AddComponent<Rigidbody2D>();
    // Without gravity the body keeps the speed set below until it touches the base.
    body.SetGravityScale(0);
    body.SetVelocity({0, -kFallSpeed});
    object.AddComponent<CircleCollider2D>()->SetRadius(kMeteorRadius);
    auto& probe = *object.AddComponent<ContactProbe>();
    probe.label = layer;
    // All probes write to the fixture's one list, with their label in front: a body on the layer
    // Meteors leaves "Meteors.contact(Ground Base)".
    probe.log = &contacts;
    return probe;
  }

  // Finds instances by name, as an object made from the template carries the name of the
  // template's root. Only active objects are visited.
  std::vector<GameObject*> Explosions() {
    std::vector<GameObject*> found;
    level.world.ForEachActiveObject([&](GameObject& object) {
      if (object.Name() == explosion.Name()) found.push_back(&object);
    });
    return found;
  }

  LevelWorld level;
  Template explosion{std::make_unique<GameObject>("Explosion")};
  std::vector<std::string> contacts;
};

struct ScreenCase {
  std::string name;
  int width;
  int height;
};

class GroundBaseWidthTest : public GroundBaseTest,
                            public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(GroundBaseWidthTest, TheContactBoxSpansTheVisibleWidth) {
  level.engine.GetScreen().Resize(GetParam().width, GetParam().height);
  // A scale other than 1 shows that the controller allows for it: the collider's own width has to
  // be half the visible one.
  constexpr float kScaleX = 2;
  GameObject& base = AddBase(kScaleX);
  level.RunFrame();

  // Twice the camera size is the visible height, and the screen's aspect ratio turns it into the
  // width. For 1536 x 2048 that makes 1.5 times kCameraSize.
  const float visibleWidth =
      2 * LevelWorld::kCameraSize * static_cast<float>(GetParam().width) / GetParam().height;
  const Vec2 size = base.GetComponent<BoxCollider2D>()->Size();
  EXPECT_NEAR(size.x * kScaleX, visibleWidth, 1e-4f);
  EXPECT_EQ(size.y, kBaseSize.y) << "the height is kept";
}

INSTANTIATE_TEST_SUITE_P(Screens, GroundBaseWidthTest,
                         ::testing::Values(ScreenCase{"PortraitThreeByFour", 1536, 2048},
                                           ScreenCase{"PortraitNineByTwentyOne", 1080, 2520},
                                           ScreenCase{"LandscapeFourByThree", 2048, 1536},
                                           ScreenCase{"LandscapeTwentyOneByNine", 2520, 1080}),
                         CaseName());

// The layer also serves as the test's name.
struct LayerCase {
  std::string layer;
  bool losesTheLevel;
};

class GroundBaseContactTest : public GroundBaseTest,
                              public ::testing::WithParamInterface<LayerCase> {};

TEST_P(GroundBaseContactTest, OnlyMeteorsFallingOrThrownExplodeAndLoseTheLevel) {
  level.AddGameManager();
  AddBase();
  // Dropped off the base's centre, so that an explosion placed at the base instead of at the
  // meteor would show up as x = 0 rather than 1.5.
  ContactProbe& meteor = DropOnBase(GetParam().layer, 1.5f);
  level.RunFrames(30);
  // Requires exactly one contact before the outcome is judged; otherwise a body that missed the
  // base would pass as harmless.
  ASSERT_EQ(contacts, std::vector<std::string>{GetParam().layer + ".contact(Ground Base)"});

  EXPECT_EQ(level.gameManager->IsGameOver(), GetParam().losesTheLevel);
  const std::vector<GameObject*> explosions = Explosions();
  if (!GetParam().losesTheLevel) {
    EXPECT_TRUE(explosions.empty());
    return;
  }
  ASSERT_EQ(explosions.size(), 1u);
  const Vec3 placed = explosions[0]->GetTransform().Position();
  // Compared with the position the probe recorded at the contact, since the body may have moved in
  // the frames after it.
  EXPECT_FLOAT_EQ(placed.x, meteor.ownPositionAtContact.x);
  EXPECT_FLOAT_EQ(placed.y, meteor.ownPositionAtContact.y + 2) << "2 units above the meteor";
  EXPECT_EQ(placed.z, 0);
}

INSTANTIATE_TEST_SUITE_P(Layers, GroundBaseContactTest,
                         ::testing::Values(LayerCase{"Meteors", true},
                                           LayerCase{"Thrown_Meteor", true},
                                           LayerCase{"Pickups", false}, LayerCase{"People", false},
                                           LayerCase{"Default", false}),
                         CaseName(&LayerCase::layer));

TEST_F(GroundBaseTest, MeteorsStrikingALostLevelExplodeButBringNoFurtherGameOverMenu) {
  level.AddGameManager();
  AddBase();
  DropOnBase("Meteors", -1);
  level.RunFrames(10);
  ASSERT_TRUE(level.gameManager->IsGameOver());
  // Lands when the level is already lost: it has to explode like the first one without bringing a
  // menu of its own.
  DropOnBase("Thrown_Meteor", 1);
  level.RunFrames(10);
  ASSERT_EQ(contacts.size(), 2u);
  ASSERT_EQ(Explosions().size(), 2u) << "every strike explodes";

  level.RunFrames(60);
  ASSERT_EQ(level.ShownGameOverMenuCount(), 1);
  // A second menu could only be due later; after an extra life time runs again.
  level.gameManager->SetExtraLife();
  level.gameManager->PauseGamePlay();
  // Twice the menu's delay in game time, so a menu queued by the second strike would have appeared
  // by the end.
  level.RunGameSeconds(2 * GameManager::kGameOverMenuDelay);

  EXPECT_EQ(level.ShownGameOverMenuCount(), 0);
  EXPECT_FALSE(level.gameManager->IsGameOver());
}

TEST_F(GroundBaseTest, AStrikeAfterAnExtraLifeLosesTheLevelAgain) {
  level.AddGameManager();
  AddBase();
  DropOnBase("Meteors", -1);
  level.RunFrames(60);
  ASSERT_EQ(level.ShownGameOverMenuCount(), 1);
  level.gameManager->SetExtraLife();
  // Lifts the pause that the extra life leaves behind, so that the next meteor can fall.
  level.gameManager->PauseGamePlay();

  DropOnBase("Meteors", 1);
  level.RunFrames(60);

  EXPECT_TRUE(level.gameManager->IsGameOver());
  EXPECT_EQ(level.ShownGameOverMenuCount(), 1);
}

}  // namespace
}  // namespace meteors
