#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/game_names.h"
#include "pickups/black_hole_controller.h"
#include "pickups/power_ups_manager.h"
#include "pickups/shield_controller.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_quad.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/svg_picture_size.h"
#include "screens/screens_world.h"
#include "support/case_name.h"
#include "support/screen_shape.h"

namespace meteors {
namespace {

// The level scene as the game loads it: its power-up spawner and the shield it switches on.
TEST(LevelPowerUpsTest, TheLevelDropsShieldSuperMeteorAndBlackHolePickupsAndHoldsTheShieldOff) {
  testing::ScreensWorld world;
  world.Open("Level");
  const PowerUpsManager& manager = PowerUpsManager::Instance(world.engine.GetWorld());

  std::set<std::string> tags;
  for (const PowerUp& entry : manager.powerUps) {
    tags.emplace(entry.powerUp->Root().TagName());
    EXPECT_GT(entry.spawnChance, 0) << "an entry that never spawns would end the spawning";
    EXPECT_TRUE(entry.canSpawn);
  }
  EXPECT_EQ(tags, (std::set<std::string>{"Shield", "SuperMeteor", "BlackHole"}));
  ASSERT_TRUE(manager.powerupsSpawnPosition);
  EXPECT_GT(manager.powerupsSpawnPosition->GetTransform().Position().y,
            Camera::MainView(world.engine.GetWorld()).ViewportToWorldPoint({0, 1, 0}).y)
      << "pickups come in from above the view";
  ASSERT_TRUE(manager.shield);
  EXPECT_FALSE(manager.shield->ActiveSelf()) << "off until a pickup switches it on";
  EXPECT_TRUE(manager.shield->CompareTag(GameTags::kShieldObject));
  EXPECT_NE(manager.shield->GetComponent<ShieldController>(), nullptr);
  EXPECT_LE(manager.minSpawnTime, manager.maxSpawnTime);
}

// Its black hole: off in an active holder of its own (the holder it switches off at its
// end and that it faces), with a solid centre, pulling meteors and stars but no power-up.
TEST(LevelPowerUpsTest, TheLevelHoldsTheBlackHoleOffAloneInAnActiveHolderAtItsCentre) {
  testing::ScreensWorld world;
  world.Open("Level");
  const PowerUpsManager& manager = PowerUpsManager::Instance(world.engine.GetWorld());

  ASSERT_TRUE(manager.blackHole);
  const GameObject& blackHole = *manager.blackHole;
  EXPECT_FALSE(blackHole.ActiveSelf());
  ASSERT_NE(blackHole.Parent(), nullptr);
  EXPECT_TRUE(blackHole.Parent()->ActiveInHierarchy());
  EXPECT_EQ(blackHole.Parent()->ChildCount(), 1u);
  EXPECT_EQ(blackHole.GetTransform().LocalPosition(), Vec3{});
  EXPECT_TRUE(blackHole.CompareTag(GameTags::kBlackHoleCenter));
  const auto* centre = blackHole.GetComponent<Collider2D>();
  ASSERT_NE(centre, nullptr);
  EXPECT_FALSE(centre->IsTrigger());

  const auto* controller = blackHole.GetComponent<BlackHoleController>();
  ASSERT_NE(controller, nullptr);
  const LayerMask mask = controller->layerMask;
  for (const PowerUp& entry : manager.powerUps) {
    EXPECT_FALSE(mask.Contains(entry.powerUp->Root().Layer())) << entry.powerUp->Root().Name();
  }
  EXPECT_TRUE(mask.Contains(GameLayers::kMeteors.Id()));
  EXPECT_TRUE(mask.Contains(world.library.GetTemplate("YellowStar").Root().Layer()));
}

class LevelShieldTest : public ::testing::TestWithParam<testing::ScreenShape> {};

// Meteors fall anywhere across the view, the width of a landscape screen too: the shield,
// solid and drawn, reaches past both edges so that none slips by at a side.
TEST_P(LevelShieldTest, TheShieldSpansTheWholeViewWidth) {
  testing::ScreensWorld world;
  world.engine.GetScreen().Resize(GetParam().width, GetParam().height);
  world.Open("Level");
  GameObject& shield = *PowerUpsManager::Instance(world.engine.GetWorld()).shield;
  shield.SetActive(true);
  world.RunFrame();

  const CameraView view = Camera::MainView(world.engine.GetWorld());
  const Collider2D& collider = *shield.GetComponent<Collider2D>();
  const float y = shield.GetTransform().Position().y;
  for (const float side : {0.0f, 1.0f}) {
    const float x = view.ViewportToWorldPoint({side, 0, 0}).x;
    EXPECT_TRUE(collider.OverlapPoint({x, y})) << "no shield at the view's edge x " << x;
  }
  const SpriteRenderer& band = *shield.GetComponent<SpriteRenderer>();
  const SpriteQuad quad =
      SpriteQuad::Place(band, SvgPictureSize::Read(band.sprite.File()).value(), view);
  EXPECT_LE(quad.center.x - quad.size.x / 2, 0);
  EXPECT_GE(quad.center.x + quad.size.x / 2, view.screenWidth);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LevelShieldTest, ::testing::ValuesIn(testing::kSupportedShapes),
                         CaseName());

}  // namespace
}  // namespace meteors
