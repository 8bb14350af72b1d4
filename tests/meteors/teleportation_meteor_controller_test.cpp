/*
 * Checks the teleporting meteor as a template, in the player's hand and on reuse from the pool.
 * The first test compares the TeleportationMeteor template with NormalMeteor without running an
 * engine. The second puts a copy of the real template into a play world, grabs it by a press and
 * runs frames until it jumps. The third uses the small template that TeleportWorld builds in code,
 * with fixed times, so that the phase of the cycle is known at each step.
 */
#include "meteors/teleportation_meteor_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/game_names.h"
#include "meteors/meteor_play_world.h"
#include "meteors/meteor_shape_controller.h"
#include "meteors/meteor_touch_controller.h"
#include "meteors/teleport_world.h"
#include "platform/render/sprite_renderer.h"

namespace meteors {
namespace {

using Level = MeteorData::MeteorLevel;

// Every picture a skin list names.
std::vector<std::string> Pictures(const std::vector<MeteorShapeController::MeteorSprite>& skins) {
  // Two names per skin, the whole picture and then the cracked one, in list order and with
  // duplicates kept.
  std::vector<std::string> names;
  for (const auto& skin : skins) {
    names.push_back(skin.image.Name());
    names.push_back(skin.imageCracked.Name());
  }
  return names;
}

// Keeps the order of the object's components, so comparing two results checks kinds, number and
// order at once.
std::vector<std::string> ComponentTypes(const GameObject& object) {
  std::vector<std::string> names;
  for (const auto& component : object.Components()) names.emplace_back(component->TypeName());
  return names;
}

TEST(TeleportationMeteorControllerTest,
     TheTemplateIsANormalMeteorThatJumpsAndBlinksItsOwnPictures) {
  AssetLibrary library{METEORS_ASSETS_DIR};
  const GameObject& root = library.GetTemplate("TeleportationMeteor").Root();
  const GameObject& normalRoot = library.GetTemplate("NormalMeteor").Root();
  EXPECT_EQ(root.TagName(), "TeleportationMeteor");
  EXPECT_EQ(root.LayerName(), normalRoot.LayerName());
  // The expected list is taken from the normal meteor and extended by one, so the jumping
  // component must come last and a component added to only one of the templates fails the test.
  std::vector<std::string> types = ComponentTypes(normalRoot);
  types.emplace_back("TeleportationMeteorController");
  EXPECT_EQ(ComponentTypes(root), types);
  const auto* cycle = root.GetComponent<TeleportationMeteorController>();
  ASSERT_NE(cycle, nullptr);
  EXPECT_LE(cycle->minTeleportDelay, cycle->maxTeleportDelay);
  EXPECT_GT(cycle->flashingTime, 0);

  ASSERT_EQ(root.ChildCount(), normalRoot.ChildCount());
  const GameObject& picture = *root.Child(0);
  EXPECT_EQ(ComponentTypes(picture), ComponentTypes(*normalRoot.Child(0)));
  EXPECT_EQ(root.GetComponent<MeteorData>()->meteorShaper.Get(),
            picture.GetComponent<MeteorShapeController>());
  // Blinking sets the colour to white and back, so any tint would be lost at once.
  EXPECT_EQ(picture.GetComponent<SpriteRenderer>()->color, Color::White());
  const auto& shape = *picture.GetComponent<MeteorShapeController>();
  const auto& normal = *normalRoot.Child(0)->GetComponent<MeteorShapeController>();
  // The loop below pairs the skins of the two shapes by position, so a difference in length has to
  // end the test first.
  ASSERT_EQ(shape.meteorNormalSprites.size(), normal.meteorNormalSprites.size());
  ASSERT_EQ(shape.meteorSolidSprites.size(), normal.meteorSolidSprites.size());
  for (std::size_t i = 0; i < shape.meteorNormalSprites.size(); ++i) {
    EXPECT_EQ(shape.meteorNormalSprites[i].name, normal.meteorNormalSprites[i].name);
    EXPECT_EQ(shape.meteorSolidSprites[i].name, normal.meteorSolidSprites[i].name);
  }
  // Normal and solid pictures are joined before comparing, so a picture is also caught when it
  // appears in the other list of the normal meteor.
  std::vector<std::string> own = Pictures(shape.meteorNormalSprites);
  const std::vector<std::string> ownSolid = Pictures(shape.meteorSolidSprites);
  own.insert(own.end(), ownSolid.begin(), ownSolid.end());
  std::vector<std::string> plain = Pictures(normal.meteorNormalSprites);
  const std::vector<std::string> plainSolid = Pictures(normal.meteorSolidSprites);
  plain.insert(plain.end(), plainSolid.begin(), plainSolid.end());
  for (const std::string& name : own) {
    EXPECT_EQ(std::find(plain.begin(), plain.end(), name), plain.end()) << name;
  }
}

TEST(TeleportationMeteorControllerTest, AMeteorHeldByThePlayerStillJumpsWithoutBlinking) {
  testing::MeteorPlayWorld world;
  // The points lie at height 0 while the meteor starts at 3, so a jump that also took over a
  // point's height would show in the last check.
  for (const float x : {-2.2f, 2.2f}) {
    GameObject& point = world.engine.GetWorld().CreateObject("Point");
    point.SetTag(GameTags::kTeleportationPoints);
    point.GetTransform().SetPosition({x, 0, 0});
  }
  GameObject& object = GamePoolObjectUtility::Instantiate(
      world.engine.GetWorld(), &world.library.GetTemplate("TeleportationMeteor"), {0, 3, 0}, 0);
  object.GetComponent<MeteorData>()->InitializeMeteor(Level::Small, 1.5f, false);
  world.RunFrame();
  auto& cycle = *object.GetComponent<TeleportationMeteorController>();
  const auto& picture = *object.Child(0)->GetComponent<SpriteRenderer>();

  world.input().Press(0, world.ScreenOf(Vec2{0, 3}));
  world.RunFrame();
  ASSERT_TRUE(object.GetComponent<MeteorTouchController>()->isHoldMeteor);
  EXPECT_FALSE(cycle.Enabled()) << "a grab switches the blinking off";
  // Read after the grab rather than assumed to be 3, as frames have already run since the copy was
  // placed.
  const float heldY = object.GetTransform().Position().y;

  // The longest wait and warning, and a little more.
  const int frames = static_cast<int>((cycle.maxTeleportDelay + cycle.flashingTime + 0.2f) /
                                      testing::MeteorPlayWorld::kFrameSeconds);
  bool blinked = false;
  // An index of -1 means no jump yet. The loop ends at the first jump, or at the frame limit, and
  // then the assertion on the index fails.
  for (int i = 0; i < frames && cycle.lastPointIndex == -1; ++i) {
    world.RunFrame();
    blinked = blinked || picture.color != Color::White();
  }
  EXPECT_FALSE(blinked);
  ASSERT_NE(cycle.lastPointIndex, -1) << "it jumped";
  // Either point will do, hence the absolute value; the exact comparison holds because the jump
  // puts the point's own x in place.
  EXPECT_EQ(std::abs(object.GetTransform().Position().x), 2.2f);
  EXPECT_EQ(object.GetTransform().Position().y, heldY) << "still held where it was";
}

TEST(TeleportationMeteorControllerTest, AMeteorPutAwayWhileHeldStartsAFreshCycleWhenReused) {
  testing::TeleportWorld<TeleportationMeteorController> world;
  // Half a second of waiting and half a second of warning put the first jump at about 1.0, so 0.75
  // falls in the middle of the warning.
  auto& cycle = world.SpawnBetweenTwoPoints(0.5f, 0.5f);
  world.RunUntil(0.75);
  ASSERT_TRUE(cycle.isFlashing);
  // Leaves the component in the state a grab puts it in, switched off, before the copy goes back
  // to the pool.
  cycle.SetEnabled(false);
  GamePoolObjectUtility::Destroy(cycle.Object());

  auto& reused = world.Spawn({0, 5, 0});

  // The same address proves that the pool handed back the used copy; with a new one the checks
  // below would say nothing about leftover state.
  ASSERT_EQ(&reused, &cycle);
  EXPECT_TRUE(reused.Enabled());
  EXPECT_EQ(world.Colors(reused), std::vector<Color>(3, Color::White()));
  // A fresh cycle jumps after about 0.5 + 0.5 = 1.0 seconds and again after about 2.0, so a window
  // of 1.2 holds exactly one jump. An old cycle still running beside it could add another.
  EXPECT_EQ(world.JumpsUntil(reused, world.Now() + 1.2).size(), 1u);
}

}  // namespace
}  // namespace meteors
