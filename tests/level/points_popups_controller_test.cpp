/*
 * Tests the popups that climb from a point in the world: where they show, how they look, and
 * whether they are drawn whole. PopupsHud builds a camera, a HUD of three figures, and three
 * labels that the controller uses in turn. The first test follows a label's rectangle through its
 * climb, the next reads texts, colours and stars, and the last draws the UI off screen and scans
 * the pixels. In each, the screen is laid out by a frame before the first popup is asked for.
 */
#include "level/points_popups_controller.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/offscreen_canvas.h"
#include "platform/render/texture_cache.h"
#include "platform/scene/tags_and_layers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/outline.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_world.h"
#include "support/case_name.h"

namespace meteors::testing {
namespace {

// The fourth popup in a row takes the first label again, which PopupKindsTest counts on.
constexpr int kLabels = 3;
// The labels are built in this colour, and a label that has shown a star must return to it for
// points.
constexpr Color kPointsColor{1, 0.89f, 0.48f, 1};

// The comparisons are strict, so rectangles that only touch do not overlap: one ending at x = 10
// and one starting there give false.
bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Top() && b.y < a.Top();
}

// A meteor breaks at `at` (world units; the camera shows 16 units of height) on a screen of
// that size, under a HUD of a score, a wave and a banner (shown, or faded out) anchored to
// the top; near enough a side, the label moves in sideways.
struct Break {
  std::string name;
  Vec2 screen;
  Vec2 at;
  bool waveShows;
  bool bannerShows;
  bool movedDown;
  // Has a default, so only a case near the left side needs to give it.
  bool movedRight = false;
};

// The level's popups over a HUD of a score, a wave and a banner anchored to the top; each
// label carries a star picture, as the level's do.
class PopupsHud : public UiWorld {
 protected:
  PopupsHud() {
    // Comes first, because the camera object below takes its tag from this table.
    TagsAndLayers::Configure({"Untagged", Camera::kMainTag.Name()}, {"Default"});
    GameObject& cameraObject = engine.GetWorld().CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainTag);
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    camera = cameraObject.AddComponent<Camera>();
    // Half the height of the view. On a screen 960 pixels high, one unit is 960 / 16 = 60 pixels.
    camera->orthographicSize = 8;

    GameObject& hud = AddCanvas("HUD");
    hud.GetComponent<Canvas>()->screenMatchMode = ScreenMatchMode::Shrink;
    GameObject& popupsObject = engine.GetWorld().CreateObject("Points Popups");
    popupsObject.SetParent(&hud, false);
    for (int i = 0; i < kLabels; ++i) {
      GameObject& label = AddElement(popupsObject, "Points", {160, 50});
      auto* rect = label.GetComponent<RectTransform>();
      // Both anchors sit on the parent's lower left corner, so the label keeps its own size and
      // does not stretch with the canvas.
      rect->anchorMin = {0, 0};
      rect->anchorMax = {0, 0};
      auto* text = label.AddComponent<Text>();
      text->color = kPointsColor;
      text->fontSize = 34;
      text->fontStyle = FontStyle::Bold;
      text->alignment = TextAnchor::MiddleCenter;
      // Lets a figure wider than its box run on instead of wrapping to a second line.
      text->horizontalOverflow = HorizontalWrapMode::Overflow;
      auto* outline = label.AddComponent<Outline>();
      outline->effectColor = {0.04f, 0.06f, 0.19f, 0.75f};
      outline->effectDistance = {2, -2};
      AddElement(label, "Star", {30, 30}, {40, 0}).AddComponent<Image>();
    }
    score = &TopFigure(hud, "Score", {300, 70}, 18);
    wave = &TopFigure(hud, "Wave", {240, 40}, 88);
    banner = &TopFigure(hud, "Banner", {480, 80}, 170);
    // The banner is hidden by its text's alpha, while the tests hide the wave by making it
    // inactive, so both ways for a figure not to show are covered.
    banner->AddComponent<Text>()->SetText("Wave 2");
    // Added after the labels, with their texts and stars, are in place as its children. The
    // figures to avoid are set before the first frame runs.
    popups = popupsObject.AddComponent<PointsPopupsController>();
    popups->keepClearOf = {score, wave, banner};
  }

  // Centred at the top, `fromTop` reference pixels down.
  GameObject& TopFigure(GameObject& hud, std::string name, Vec2 size, float fromTop) {
    GameObject& figure = AddElement(hud, std::move(name), size);
    auto* rect = figure.GetComponent<RectTransform>();
    rect->anchorMin = {0.5f, 1};
    rect->anchorMax = {0.5f, 1};
    // The pivot is on the figure's own top edge, so `fromTop` measures to that edge: the score
    // starts at 18, is 70 high, and ends at 88, where the wave begins.
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -fromTop};
    return figure;
  }

  // The label that shows, or nullptr.
  GameObject* ShownLabel() {
    // Takes the first child whose text has any alpha left. Loops wait for nullptr to know that a
    // popup has played out.
    GameObject& holder = popups->Object();
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
      if (holder.Child(i)->GetComponent<Text>()->color.a > 0) return holder.Child(i);
    }
    return nullptr;
  }

  Camera* camera = nullptr;
  GameObject* score = nullptr;
  GameObject* wave = nullptr;
  GameObject* banner = nullptr;
  PointsPopupsController* popups = nullptr;
};

class PointsPopupsControllerTest : public PopupsHud, public ::testing::WithParamInterface<Break> {};

TEST_P(PointsPopupsControllerTest, TheLabelClimbsClearOfTheHudsFiguresOnAnyScreen) {
  const Break& c = GetParam();
  SetScreen(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
  wave->SetActive(c.waveShows);
  banner->GetComponent<Text>()->color.a = c.bannerShows ? 1 : 0;
  // Runs after the screen and the figures are set, so the popup is placed against the current
  // layout.
  Frame();

  popups->ShowPoints(40, {c.at.x, c.at.y, 0});
  GameObject* label = ShownLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<Text>()->text, "+40");
  // The break in screen pixels, with y counting upwards. On 540 x 960, {0, 7.3} gives x = 270 and
  // y = 480 + 7.3 * 60 = 918, only 42 below the top.
  const Vec2 broke = camera->WorldToScreenPoint({c.at.x, c.at.y, 0}).XY();
  // Read before another frame runs, so this is where the climb starts.
  const Vec2 shown = CenterOf(*label);
  if (c.movedRight) {
    EXPECT_GT(shown.x, broke.x) << "in from the left side";
  } else {
    EXPECT_NEAR(shown.x, broke.x, 0.01f) << "away from the sides it moves up or down only";
  }
  if (c.movedDown) {
    EXPECT_LT(shown.y, broke.y);
  } else {
    EXPECT_NEAR(shown.y, broke.y, 0.01f);
  }

  // Holds only what shows; a hidden wave or a faded banner is no obstacle.
  std::vector<GameObject*> figures{score};
  if (c.waveShows) figures.push_back(wave);
  if (c.bannerShows) figures.push_back(banner);
  float highest = shown.y;
  bool overHiddenWave = false;
  // Checks each frame until the label has faded, since one that starts clear could still climb
  // into a figure.
  while (ShownLabel()) {
    const UiRect rect = RectOf(*label);
    highest = std::max(highest, rect.Center().y);
    // Noted in whichever frame it happens and asserted after the loop: a label held below the
    // hidden wave's place would never set it.
    overHiddenWave |= !c.waveShows && Overlap(rect, RectOf(*wave));
    for (GameObject* figure : figures) {
      EXPECT_FALSE(Overlap(rect, RectOf(*figure)))
          << figure->Name() << " covered at " << engine.GetClock().GameTime() << " s";
    }
    Frame();
  }
  EXPECT_GT(highest, shown.y) << "it still climbs";
  if (!c.waveShows && c.movedDown) {
    EXPECT_TRUE(overHiddenWave) << "only what shows is kept clear of";
  }
}

// The two breaks at y = 3.5 differ only in the banner, which pushes the label down when shown and
// not when faded out. In the corner case half the view is 4.5 units wide, so x = -4.3 lies 0.2 *
// 60 = 12 pixels from the left side and the label has to move right.
INSTANTIATE_TEST_SUITE_P(
    Breaks, PointsPopupsControllerTest,
    ::testing::Values(
        Break{"UnderTheScoreOnAPhone", {540, 960}, {0, 7.3f}, true, false, true},
        Break{"UnderTheScoreOnATallPhone", {1080, 2520}, {0.5f, 7.3f}, true, false, true},
        Break{"UnderTheScoreOnATablet", {1536, 2048}, {-1, 7.6f}, true, false, true},
        Break{"UnderTheScoreWithTheWaveHidden", {540, 960}, {0, 7.3f}, false, false, true},
        Break{"JustUnderTheWave", {540, 960}, {1, 5.5f}, true, false, true},
        Break{"UnderTheScoreWhileTheBannerShows", {540, 960}, {0, 7.3f}, true, true, true},
        Break{"UnderTheBannerWhileItShows", {540, 960}, {0, 3.5f}, true, true, true},
        Break{"UnderTheBannerFadedOut", {540, 960}, {0, 3.5f}, true, false, false},
        Break{"InTheMiddle", {540, 960}, {0, 0}, true, true, false},
        Break{"AtTheTopInTheCornerBesideTheFigures",
              {540, 960},
              {-4.3f, 7.3f},
              true,
              false,
              false,
              true}),
    CaseName());

class PopupKindsTest : public PopupsHud {
 protected:
  GameObject& Label(std::size_t i) { return *popups->Object().Child(i); }
  const Text& TextOf(std::size_t i) { return *Label(i).GetComponent<Text>(); }
  // Gives nullptr while the label's star is hidden, which the test below reads as no star showing.
  const Image* StarOf(std::size_t i) { return Label(i).GetComponentInChildren<Image>(); }
};

// A label used for a star and then for points, or the other way round, takes the look of
// what it shows now.
TEST_F(PopupKindsTest, AStarsLabelHasItsColourAndStarAndAPointsLabelNeither) {
  Frame();
  ASSERT_EQ(StarOf(0), nullptr) << "hidden until a star shows";

  popups->ShowStars(5, {0, 0, 0});
  EXPECT_EQ(TextOf(0).text, "+5");
  EXPECT_EQ(TextOf(0).color, popups->starsColor);
  ASSERT_NE(StarOf(0), nullptr);
  // Runs into the fade, so that the two alphas are compared at a value below 1 and not merely both
  // full.
  for (int frame = 0; frame < 30; ++frame) Frame();
  EXPECT_LT(TextOf(0).color.a, 1) << "fading";
  EXPECT_FLOAT_EQ(StarOf(0)->color.a, TextOf(0).color.a) << "the star fades with its figure";

  // After the star on label 0, the points go to labels 1, 2 and 0 again. The frames between the
  // calls keep the popups from starting at the same moment, so that one of them is the oldest.
  popups->ShowPoints(10, {1, 0, 0});
  Frame();
  popups->ShowPoints(20, {2, 0, 0});
  Frame();
  popups->ShowPoints(30, {-1, 0, 0});
  EXPECT_EQ(TextOf(0).text, "+30") << "the oldest label again";
  // The colour compared has alpha 1, so this also shows that the star's fade was not carried over.
  EXPECT_EQ(TextOf(0).color, kPointsColor);
  EXPECT_EQ(StarOf(0), nullptr);

  Frame();
  popups->ShowStars(2, {0, 1, 0});
  EXPECT_EQ(TextOf(1).text, "+2") << "now the oldest";
  EXPECT_EQ(TextOf(1).color, popups->starsColor);
  ASSERT_NE(StarOf(1), nullptr);
  EXPECT_FLOAT_EQ(StarOf(1)->color.a, 1);
}

// A break at the left or right side of the view, at mid height, on a screen of that shape.
struct SideBreak {
  const char* name;
  int width;
  int height;
  bool right;
  // A star popup carries its picture beside the figure, so more than the text has to stay in view.
  bool stars;
};

// Columns of the screen where a frame drew anything (the background is black), left to right.
struct Columns {
  // These start values let the first drawn pixel set both ends. If nothing is drawn, Width() is -1
  // - 1048576 + 1 = -1048576, which the check for a width above 0 catches.
  int left = 1 << 20;
  int right = -1;
  int Width() const { return right - left + 1; }
};

class PopupAtASideTest : public PopupsHud, public ::testing::WithParamInterface<SideBreak> {
 protected:
  PopupAtASideTest()
      : canvas(GetParam().width, GetParam().height),
        textures(&canvas.SdlRenderer()),
        painter(canvas.SdlRenderer(), textures) {
    SetScreen(GetParam().width, GetParam().height);
    SDL_SetRenderDrawBlendMode(&canvas.SdlRenderer(), SDL_BLENDMODE_BLEND);
    // The banner is the one HUD figure given anything to draw, so fading it out leaves only the
    // popup for Drawn to measure.
    banner->GetComponent<Text>()->color.a = 0;
    Frame();
  }

  void Show(float x) {
    if (GetParam().stars) {
      popups->ShowStars(5, {x, 0, 0});
    } else {
      popups->ShowPoints(30, {x, 0, 0});
    }
  }

  Columns Drawn() {
    // Cleared on each call, so that pixels from an earlier drawing are not counted.
    SDL_SetRenderDrawColor(&canvas.SdlRenderer(), 0, 0, 0, 255);
    SDL_RenderClear(&canvas.SdlRenderer());
    painter.Draw(engine.GetWorld(), canvas.Width(), canvas.Height());
    Columns drawn;
    for (int y = 0; y < canvas.Height(); ++y) {
      for (int x = 0; x < canvas.Width(); ++x) {
        // The mask leaves out the top 8 bits, so a black pixel counts as empty whatever they hold.
        if ((canvas.PixelAt(x, y) & 0xffffff) == 0) continue;
        drawn.left = std::min(drawn.left, x);
        drawn.right = std::max(drawn.right, x);
      }
    }
    return drawn;
  }

  // Built first and destroyed last, because the texture cache and the painter below use its
  // renderer.
  OffscreenCanvas canvas;
  TextureCache textures;
  UiPainter painter;
};

// Drawn whole: as wide as the same label in the middle, clear of the side, and no further
// in than the margin asks, through the climb.
TEST_P(PopupAtASideTest, TheLabelIsDrawnWholeJustInsideTheSide) {
  const SideBreak& c = GetParam();
  // Measured in the middle and then waited out, so that this label is gone before the one at the
  // side is drawn.
  Show(0);
  const int whole = Drawn().Width();
  ASSERT_GT(whole, 0);
  while (ShownLabel()) Frame();

  // Half the view's width in units, 8 * 540 / 960 = 4.5 on a phone, puts the break exactly on the
  // side. Without a move, about half the label would be cut off. The cast keeps the division out
  // of whole numbers.
  const float halfView = camera->orthographicSize * static_cast<float>(c.width) / c.height;
  Show(c.right ? halfView : -halfView);
  const Vec2 screen = ScreenSize();
  // The controller's margin is in canvas units and the gap below in pixels, so it is scaled for
  // this screen.
  const float margin =
      popups->edgeMargin * popups->Object().GetComponentInParent<Canvas>()->ScaleFactor(screen);
  constexpr int kSlackPixels = 4;
  // Measures 0, 10 and 20 frames into the popup, so a label that drifts out as it climbs is caught
  // too.
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame * 10));
    const Columns drawn = Drawn();
    EXPECT_NEAR(drawn.Width(), whole, 2) << "nothing cut off";
    // Empty columns between the label and its side. On a screen 540 wide, a last drawn column of
    // 530 leaves 540 - 1 - 530 = 9.
    const int gap = c.right ? c.width - 1 - drawn.right : drawn.left;
    EXPECT_GE(gap, 1) << "clear of the side";
    EXPECT_LE(gap, margin + kSlackPixels) << "moved in no further than it takes";
    for (int i = 0; i < 10; ++i) Frame();
  }
}

// The shapes run from 1080 x 2520, where half the view is about 3.4 units wide, to 1280 x 720,
// where it is about 14.2.
INSTANTIATE_TEST_SUITE_P(
    Sides, PopupAtASideTest,
    ::testing::Values(SideBreak{"PointsAtTheLeftOfAPhone", 540, 960, false, false},
                      SideBreak{"PointsAtTheRightOfAPhone", 540, 960, true, false},
                      SideBreak{"StarsAtTheLeftOfAPhone", 540, 960, false, true},
                      SideBreak{"StarsAtTheRightOfAPhone", 540, 960, true, true},
                      SideBreak{"PointsAtTheRightOfALandscapeScreen", 1280, 720, true, false},
                      SideBreak{"StarsAtTheLeftOfALandscapeScreen", 1280, 720, false, true},
                      SideBreak{"StarsAtTheRightOfAWideScreen", 960, 540, true, true},
                      SideBreak{"PointsAtTheLeftOfASmallPhone", 320, 480, false, false},
                      SideBreak{"StarsAtTheRightOfATallPhone", 1080, 2520, true, true}),
    CaseName());

}  // namespace
}  // namespace meteors::testing
