#include "platform/render/sprite_quad.h"

#include <gtest/gtest.h>

#include "platform/render/camera_view.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/engine.h"
#include "support/case_name.h"

namespace meteors {
namespace {

// The night sky's picture (540 x 960 at 96 pixels a unit, scaled 1.34) behind a camera of
// orthographic size 5, on a screen of the case's shape.
struct CoverCase {
  const char* name;
  int width;
  int height;
  Vec2 position;  // world units
  Vec2 size;      // screen pixels the quad should take
};

class SpriteQuadCover : public ::testing::TestWithParam<CoverCase> {
 protected:
  static constexpr Vec2 kPicture{540, 960};
  static constexpr float kScale = 1.34f;

  SpriteQuad Place(bool coverView) {
    const CoverCase& c = GetParam();
    GameObject& sky = engine.GetWorld().CreateObject("Sky");
    sky.GetTransform().SetPosition({c.position.x, c.position.y, 0});
    sky.GetTransform().SetLocalScale({kScale, kScale, 1});
    auto* renderer = sky.AddComponent<SpriteRenderer>();
    renderer->pixelsPerUnit = 96;
    renderer->coverView = coverView;
    CameraView view;
    view.orthographicSize = 5;
    view.screenWidth = c.width;
    view.screenHeight = c.height;
    return SpriteQuad::Place(*renderer, kPicture, view);
  }

  Engine engine;
};

TEST_P(SpriteQuadCover, ABackdropGrowsJustEnoughToCoverTheViewAndKeepsItsProportions) {
  const CoverCase& c = GetParam();
  const SpriteQuad plain = Place(false);
  const SpriteQuad cover = Place(true);
  EXPECT_NEAR(cover.size.x, c.size.x, 0.05f);
  EXPECT_NEAR(cover.size.y, c.size.y, 0.05f);
  EXPECT_NEAR(cover.size.x / cover.size.y, kPicture.x / kPicture.y, 1e-4f);
  EXPECT_EQ(cover.center, plain.center);
  // Every edge of the screen lies inside the quad.
  EXPECT_LE(cover.center.x - cover.size.x / 2, 0.01f);
  EXPECT_GE(cover.center.x + cover.size.x / 2, c.width - 0.01f);
  EXPECT_LE(cover.center.y - cover.size.y / 2, 0.01f);
  EXPECT_GE(cover.center.y + cover.size.y / 2, c.height - 0.01f);
}

// At 96 pixels a unit scaled 1.34 the picture is 7.54 x 13.4 units; 96 screen pixels a unit
// on a 960-high screen, 54 on a 540-high one.
INSTANTIATE_TEST_SUITE_P(
    Screens, SpriteQuadCover,
    ::testing::Values(
        CoverCase{
            "APortraitScreenKeepsTheDesignedSize", 540, 960, {0, 0}, {540 * 1.34f, 960 * 1.34f}},
        CoverCase{
            "ALandscapeScreenGrowsItToTheFullWidth", 960, 540, {0, 0}, {960, 960 * 960 / 540.0f}},
        CoverCase{"AnOffCentreBackdropReachesTheFartherEdge",
                  960,
                  540,
                  {2, 0},
                  {960 + 2 * 2 * 54, (960 + 2 * 2 * 54) * 960 / 540.0f}}),
    CaseName());

}  // namespace
}  // namespace meteors
