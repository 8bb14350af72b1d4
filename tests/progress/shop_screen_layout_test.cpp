#include <gtest/gtest.h>

#include <string>

#include "platform/render/camera.h"
#include "platform/render/sprite_quad.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/svg_picture_size.h"
#include "platform/ui/scroll_rect.h"
#include "progress/shop_world.h"
#include "support/case_name.h"

namespace meteors::testing {
namespace {

// The shop on a screen of the case's size: its rows' width in reference pixels (the
// canvas's own, 540 x 960 at least), and how many rows of a list show whole at once.
struct ShopScreenCase {
  const char* name;
  int width;
  int height;
  float rowWidth;
  int wholeRows;
};

class ShopScreenLayoutTest : public ::testing::TestWithParam<ShopScreenCase> {
 protected:
  ShopScreenLayoutTest() {
    shop.engine.GetScreen().Resize(GetParam().width, GetParam().height);
    shop.Open();
  }

  UiRect RectOf(const GameObject& object) {
    return UiLayout::ScreenRect(object, shop.ScreenSize()).value();
  }
  float Scale() { return shop.Shop().shopCanvas->ScaleFactor(shop.ScreenSize()); }
  ScrollRect& List() { return *shop.Shop().meteorsList->GetComponent<ScrollRect>(); }

  ShopWorld shop;
};

TEST_P(ShopScreenLayoutTest, TheNightSkyCoversTheWholeScreen) {
  const World& world = shop.engine.GetWorld();
  const SpriteRenderer* sky = nullptr;
  world.ForEachActiveObject([&](GameObject& object) {
    if (object.Name() == "Night Sky") sky = object.GetComponent<SpriteRenderer>();
  });
  ASSERT_NE(sky, nullptr);
  const SpriteQuad quad = SpriteQuad::Place(*sky, SvgPictureSize::Read(sky->sprite.File()).value(),
                                            Camera::Main(world)->View());
  const Vec2 screen = shop.ScreenSize();
  constexpr float kTolerance = 0.01f;  // pixels
  EXPECT_LE(quad.center.x - quad.size.x / 2, kTolerance);
  EXPECT_GE(quad.center.x + quad.size.x / 2, screen.x - kTolerance);
  EXPECT_LE(quad.center.y - quad.size.y / 2, kTolerance);
  EXPECT_GE(quad.center.y + quad.size.y / 2, screen.y - kTolerance);
}

TEST_P(ShopScreenLayoutTest, RowsKeepAReadableWidthInTheMiddleOfTheScreen) {
  const Vec2 screen = shop.ScreenSize();
  for (ShopItemData* item : shop.Items()) {
    const UiRect row = RectOf(item->Object());
    EXPECT_NEAR(row.width / Scale(), GetParam().rowWidth, 0.01f) << item->keyName;
    EXPECT_NEAR(row.Center().x, screen.x / 2, 0.01f) << item->keyName;
  }
  const UiRect tabs = RectOf(*shop.Shop().meteorsButtonText->Object().Parent()->Parent());
  EXPECT_LE(tabs.width, RectOf(*shop.Shop().meteorsList).width);
}

// A list shows more than one or two rows, and that there is more of it: the fade over its
// bottom edge shows until the list is scrolled to its end, the one over its top from then.
TEST_P(ShopScreenLayoutTest, AListShowsSeveralWholeRowsAndFadesWhereItGoesOn) {
  const UiRect view = RectOf(List().Object());
  int whole = 0;
  for (ShopItemData* item : shop.Items()) {
    if (item->type != ShopItemData::kMeteorType) continue;
    const UiRect row = RectOf(item->Object());
    if (row.y >= view.y && row.Top() <= view.Top()) ++whole;
  }
  EXPECT_EQ(whole, GetParam().wholeRows);
  EXPECT_TRUE(List().fadeBelow->ActiveSelf());
  EXPECT_FALSE(List().fadeAbove->ActiveSelf());

  List().DragBy(1e5f, shop.ScreenSize());
  shop.RunFrame();
  EXPECT_FALSE(List().fadeBelow->ActiveSelf());
  EXPECT_TRUE(List().fadeAbove->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopScreenLayoutTest,
                         ::testing::Values(ShopScreenCase{"Phone540x960", 540, 960, 516, 5},
                                           ShopScreenCase{"Large1080x1920", 1080, 1920, 516, 5},
                                           ShopScreenCase{"Small320x480", 320, 480, 600, 5},
                                           ShopScreenCase{"Landscape960x540", 960, 540, 600, 5},
                                           ShopScreenCase{"Landscape1280x720", 1280, 720, 600, 5}),
                         CaseName());

}  // namespace
}  // namespace meteors::testing
