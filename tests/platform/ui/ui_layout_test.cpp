/*
 * Checks the rectangles UiLayout gives to UI objects and the order in which it lists them.
 * Expected values are written in reference pixels, for a design 540 wide and 960 high, and
 * multiplied by the scale of the canvas, with y growing upwards from the bottom of the screen.
 * Parameterized tests repeat one arrangement on several screen sizes, for canvases that blend the
 * two ratios and for those that use Shrink. The remaining tests cover nesting, reparenting, hidden
 * objects and copies that have not yet had their first frame.
 */
#include "platform/ui/ui_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/template.h"
#include "support/case_name.h"
#include "ui_world.h"

namespace meteors::testing {
namespace {

struct ScreenCase {
  const char* name;
  int width;
  int height;
};

class UiLayoutScreens : public UiWorld, public ::testing::WithParamInterface<ScreenCase> {};

// Takes position and size apart so that a failure names the value that is off; the tolerance
// absorbs rounding in the scale.
void ExpectRect(const UiRect& actual, float x, float y, float width, float height) {
  constexpr float kTolerance = 1e-3f;
  EXPECT_NEAR(actual.x, x, kTolerance);
  EXPECT_NEAR(actual.y, y, kTolerance);
  EXPECT_NEAR(actual.width, width, kTolerance);
  EXPECT_NEAR(actual.height, height, kTolerance);
}

TEST_P(UiLayoutScreens, AnchoredElementsFollowTheScreenInReferencePixels) {
  const int w = GetParam().width;
  const int h = GetParam().height;
  // At 1080 x 1920 both ratios are 2 and so is s. At 960 x 720 they are about 1.778 and 0.75,
  // whose product is 1.333, so s is about 1.155.
  SetScreen(w, h);
  // Halfway between matching width and height: the geometric mean of the two ratios.
  const float s = std::sqrt((w / 540.0f) * (h / 960.0f));
  GameObject& canvas = AddCanvas();

  GameObject& corner = AddElement(canvas, "Top Right", {100, 50}, {-20, -30});
  auto* cornerRect = corner.GetComponent<RectTransform>();
  // Anchor and pivot share the corner, so the offset is measured from the screen corner to the
  // element's own corner: the right edge lies 20 in and the left edge 20 + 100 = 120 in.
  cornerRect->anchorMin = cornerRect->anchorMax = cornerRect->pivot = {1, 1};

  // With anchors at opposite corners the size is added to the parent's, so -40 leaves a margin of
  // 20 on each side.
  GameObject& inset = AddElement(canvas, "Inset", {-40, -40});
  auto* insetRect = inset.GetComponent<RectTransform>();
  insetRect->anchorMin = {0, 0};
  insetRect->anchorMax = {1, 1};

  GameObject& bottom = AddElement(canvas, "Bottom", {200, 80}, {0, 10});
  auto* bottomRect = bottom.GetComponent<RectTransform>();
  bottomRect->anchorMin = bottomRect->anchorMax = bottomRect->pivot = {0.5f, 0};

  // A child of the inset element, not of the canvas: its anchors cover half of the width that is
  // left after the margins.
  GameObject& leftHalf = AddElement(inset, "Left Half", {0, 0});
  auto* halfRect = leftHalf.GetComponent<RectTransform>();
  halfRect->anchorMin = {0, 0};
  halfRect->anchorMax = {0.5f, 1};

  // The inset element shares its centre with the screen, so the offset counts from there. At 540 x
  // 960 the left edge is 270 + 30 - 60 = 240 and the bottom 480 - 15 - 30 = 435.
  GameObject& centred = AddElement(inset, "Centred", {120, 60}, {30, -15});

  ExpectRect(RectOf(canvas), 0, 0, w, h);
  ExpectRect(RectOf(corner), w - 120 * s, h - 80 * s, 100 * s, 50 * s);
  ExpectRect(RectOf(inset), 20 * s, 20 * s, w - 40 * s, h - 40 * s);
  ExpectRect(RectOf(bottom), w / 2.0f - 100 * s, 10 * s, 200 * s, 80 * s);
  ExpectRect(RectOf(leftHalf), 20 * s, 20 * s, (w - 40 * s) / 2, h - 40 * s);
  ExpectRect(RectOf(centred), w / 2.0f + 30 * s - 60 * s, h / 2.0f - 15 * s - 30 * s, 120 * s,
             60 * s);
}

INSTANTIATE_TEST_SUITE_P(Screens, UiLayoutScreens,
                         ::testing::Values(ScreenCase{"Portrait540x960", 540, 960},
                                           ScreenCase{"Portrait1080x1920", 1080, 1920},
                                           ScreenCase{"Landscape960x720", 960, 720}),
                         CaseName());

using UiLayoutTest = UiWorld;

TEST_F(UiLayoutTest, MatchingWidthOrHeightScalesByThatSideAlone) {
  SetScreen(960, 720);
  struct Case {
    float match;
    float scale;
  };
  // On 960 x 720 a match of 0 uses the width and makes the box about 177.8 wide; a match of 1 uses
  // the height and makes it 75.
  for (const Case& c : {Case{0, 960 / 540.0f}, Case{1, 720 / 960.0f}}) {
    GameObject& canvas = AddCanvas("Canvas", {540, 960}, c.match);
    GameObject& box = AddElement(canvas, "Box", {100, 100});
    EXPECT_NEAR(RectOf(box).width, 100 * c.scale, 1e-3f) << "match " << c.match;
    engine.GetWorld().Destroy(canvas);
  }
}

struct ShrinkCase {
  const char* name;
  int width;
  int height;
  // The smaller of width / 540 and height / 960: for 1280 x 720 that is 0.75 and not 2.37.
  float scale;
};

class UiLayoutShrink : public UiWorld, public ::testing::WithParamInterface<ShrinkCase> {};

TEST_P(UiLayoutShrink, TheWholeReferenceRectangleStaysOnScreenAtTheSmallerRatio) {
  const ShrinkCase& c = GetParam();
  SetScreen(c.width, c.height);
  GameObject& canvas = AddCanvas();
  canvas.GetComponent<Canvas>()->screenMatchMode = ScreenMatchMode::Shrink;
  GameObject& design = AddElement(canvas, "Design", {540, 960});
  GameObject& corner = AddElement(canvas, "Corner", {100, 100});
  auto* cornerRect = corner.GetComponent<RectTransform>();
  // Anchored to the bottom right of the canvas, which is the whole screen and not just the design
  // rectangle. On 1280 x 720 the design spans 437.5 to 842.5 across, while this corner runs from
  // 1205 to 1280.
  cornerRect->anchorMin = cornerRect->anchorMax = cornerRect->pivot = {1, 0};

  ExpectRect(RectOf(design), (c.width - 540 * c.scale) / 2, (c.height - 960 * c.scale) / 2,
             540 * c.scale, 960 * c.scale);
  ExpectRect(RectOf(corner), c.width - 100 * c.scale, 0, 100 * c.scale, 100 * c.scale);
}

INSTANTIATE_TEST_SUITE_P(Screens, UiLayoutShrink,
                         ::testing::Values(ShrinkCase{"Landscape1280x720", 1280, 720, 0.75f},
                                           ShrinkCase{"Landscape960x720", 960, 720, 0.75f},
                                           ShrinkCase{"Portrait1080x1920", 1080, 1920, 2},
                                           ShrinkCase{"TallPortrait540x1260", 540, 1260, 1}),
                         CaseName());

// A list stretched across a Shrink canvas with margins of 12, at most 560 reference pixels
// wide: on a narrow screen the margins decide, on a wide one the cap, and the list stands
// at its pivot (here a third of the way across).
struct MaxSizeCase {
  const char* name;
  int width;
  int height;
  float scale;
  // The width before scaling. On 320 x 480 the scale is 0.5, so the canvas is 640 wide; 640 - 24 =
  // 616 is over the cap and leaves 560.
  float listWidth;  // reference pixels
};

class UiLayoutMaxSize : public UiWorld, public ::testing::WithParamInterface<MaxSizeCase> {};

TEST_P(UiLayoutMaxSize, AStretchedElementStopsGrowingAtItsCapAndStandsAtItsPivot) {
  const MaxSizeCase& c = GetParam();
  SetScreen(c.width, c.height);
  GameObject& canvas = AddCanvas();
  canvas.GetComponent<Canvas>()->screenMatchMode = ScreenMatchMode::Shrink;
  GameObject& list = AddElement(canvas, "List", {-24, -320}, {0, -150});
  auto* rect = list.GetComponent<RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->pivot = {1 / 3.0f, 0.5f};
  // A 0 leaves that side without a cap, so the height still follows the screen less 320.
  rect->maxSize = {560, 0};

  const float s = c.scale;
  // The horizontal offset is 0, so the pivot stands a third of the way across the screen and a
  // third of the list lies to its left. On 960 x 540 the list is 560 * 0.5625 = 315 wide and
  // starts at 320 - 105 = 215.
  const float pivotX = c.width / 3.0f;
  ExpectRect(RectOf(list), pivotX - c.listWidth * s / 3,
             c.height / 2.0f - 150 * s - (c.height - 320 * s) / 2, c.listWidth * s,
             c.height - 320 * s);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, UiLayoutMaxSize,
    ::testing::Values(MaxSizeCase{"NarrowerThanTheCap540x960", 540, 960, 1, 540 - 24},
                      MaxSizeCase{"JustOverTheCap320x480", 320, 480, 0.5f, 560},
                      MaxSizeCase{"Landscape960x540", 960, 540, 0.5625f, 560}),
    CaseName());

TEST_F(UiLayoutTest, ReparentingKeepsTheLocalLayoutWhateverTheTransformDoes) {
  GameObject& canvas = AddCanvas();
  GameObject& left = AddElement(canvas, "Left", {200, 200}, {-150, 0});
  GameObject& right = AddElement(canvas, "Right", {200, 200}, {150, 0});
  GameObject& item = AddElement(left, "Item", {50, 20}, {10, 40});
  const UiRect before = RectOf(item);

  // The flag asks to keep the world placement, but a UI element keeps its offset from the parent
  // instead. It therefore moves by the distance between the parents, from -150 to 150.
  item.SetParent(&right, true);
  const UiRect after = RectOf(item);
  EXPECT_NEAR(after.x - before.x, 300, 1e-3f);
  EXPECT_EQ(after.y, before.y);
  EXPECT_EQ(after.width, before.width);

  item.SetParent(&left, false);
  EXPECT_EQ(RectOf(item), before);
}

TEST_F(UiLayoutTest, DrawingOrderIsCanvasOrderThenHierarchyOrderWithLaterSiblingsOnTop) {
  // Created before Back but given the higher order, so creation order alone would produce the
  // wrong list.
  GameObject& front = AddCanvas("Front");
  front.GetComponent<Canvas>()->sortingOrder = 5;
  GameObject& back = AddCanvas("Back");
  GameObject& a = AddElement(back, "A", {10, 10});
  GameObject& b = AddElement(back, "B", {10, 10});
  AddElement(a, "A child", {10, 10});
  AddElement(front, "F", {10, 10});
  GameObject& hidden = AddElement(back, "Hidden", {10, 10});
  AddElement(hidden, "Under hidden", {10, 10});
  hidden.SetActive(false);
  // Puts B ahead of A among the siblings; A's child still directly follows A, as a parent comes
  // before its children.
  b.SetSiblingIndex(0);

  UiLayout layout;
  layout.Build(engine.GetWorld(), ScreenSize());
  std::vector<std::string> names;
  for (const UiElement& element : layout.Elements()) names.push_back(element.object->Name());
  // The list runs from the bottom to the top, includes the canvases themselves, and leaves out the
  // hidden object together with its child.
  EXPECT_EQ(names, (std::vector<std::string>{"Back", "B", "A", "A child", "Front", "F"}));
}

TEST_F(UiLayoutTest, ANestedCanvasIsPartOfTheOuterOneAndADisabledCanvasShowsNothing) {
  GameObject& outer = AddCanvas("Outer");
  GameObject& inner = AddElement(outer, "Inner", {100, 100});
  // If this canvas scaled too, the box would be ten times as wide, 100 instead of 10.
  inner.AddComponent<Canvas>()->referenceResolution = {54, 96};
  GameObject& box = AddElement(inner, "Box", {10, 10});
  EXPECT_EQ(RectOf(box).width, 10) << "only the outermost canvas scales";

  UiLayout layout;
  layout.Build(engine.GetWorld(), ScreenSize());
  EXPECT_EQ(layout.Elements().size(), 3u);
  outer.GetComponent<Canvas>()->SetEnabled(false);
  // Building again replaces the earlier elements; nothing may be left of the three, although the
  // inner canvas is itself still enabled.
  layout.Build(engine.GetWorld(), ScreenSize());
  EXPECT_TRUE(layout.Elements().empty());
}

// A panel copied into a shown canvas, and a canvas copied whole, before the frame that
// starts them: touches reach them already, drawing waits for that frame.
TEST_F(UiLayoutTest, CopiesNotShownYetAreTouchedButNotDrawnUntilTheirFrame) {
  GameObject& canvas = AddCanvas("Shown");
  auto panel = std::make_unique<GameObject>("Panel");
  panel->AddComponent<RectTransform>()->sizeDelta = {100, 100};
  // Given no RectTransform here, yet it is expected in the list below its panel.
  panel->AddChild(std::make_unique<GameObject>("Inside"));
  const Template panelTemplate(std::move(panel));
  auto copiedCanvas = std::make_unique<GameObject>("Copied");
  copiedCanvas->AddComponent<Canvas>();
  const Template canvasTemplate(std::move(copiedCanvas));
  // Starts the shown canvas before the copies are made, so that only the copies are waiting for
  // their first frame.
  Frame();
  engine.GetWorld().Instantiate(panelTemplate, std::nullopt, std::nullopt, &canvas);
  engine.GetWorld().Instantiate(canvasTemplate);

  // Each call builds a new layout, so the two kinds of list cannot affect one another.
  const auto names = [&](UiLayout::Objects objects) {
    UiLayout layout;
    layout.Build(engine.GetWorld(), ScreenSize(), objects);
    std::vector<std::string> out;
    for (const UiElement& element : layout.Elements()) out.push_back(element.object->Name());
    return out;
  };
  const std::vector<std::string> all{"Shown", "Panel", "Inside", "Copied"};
  EXPECT_EQ(names(UiLayout::Objects::Touched), all);
  EXPECT_EQ(names(UiLayout::Objects::Drawn), (std::vector<std::string>{"Shown"}));
  Frame();
  EXPECT_EQ(names(UiLayout::Objects::Drawn), all);
}

TEST_F(UiLayoutTest, AnObjectUnderNoCanvasHasNoScreenRect) {
  GameObject& loose = engine.GetWorld().CreateObject("Loose");
  loose.AddComponent<RectTransform>();
  // The result is an optional: without a canvas above the object there is no scale or area to
  // place it in.
  EXPECT_FALSE(UiLayout::ScreenRect(loose, ScreenSize()).has_value());
}

}  // namespace
}  // namespace meteors::testing
