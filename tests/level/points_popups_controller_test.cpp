#include "level/points_popups_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/scene/tags_and_layers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_world.h"
#include "support/case_name.h"

namespace meteors::testing {
namespace {

constexpr int kLabels = 3;
constexpr Color kPointsColor{1, 0.89f, 0.48f, 1};

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Top() && b.y < a.Top();
}

// A meteor breaks at `at` (world units; the camera shows 16 units of height) on a screen of
// that size, under a HUD of a score, a wave and a banner (shown, or faded out) anchored to
// the top.
struct Break {
  std::string name;
  Vec2 screen;
  Vec2 at;
  bool waveShows;
  bool bannerShows;
  bool movedDown;
};

// The level's popups over a HUD of a score, a wave and a banner anchored to the top; each
// label carries a star picture, as the level's do.
class PopupsHud : public UiWorld {
 protected:
  PopupsHud() {
    TagsAndLayers::Configure({"Untagged", Camera::kMainTag.Name()}, {"Default"});
    GameObject& cameraObject = engine.GetWorld().CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainTag);
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    camera = cameraObject.AddComponent<Camera>();
    camera->orthographicSize = 8;

    GameObject& hud = AddCanvas("HUD");
    hud.GetComponent<Canvas>()->screenMatchMode = ScreenMatchMode::Shrink;
    GameObject& popupsObject = engine.GetWorld().CreateObject("Points Popups");
    popupsObject.SetParent(&hud, false);
    for (int i = 0; i < kLabels; ++i) {
      GameObject& label = AddElement(popupsObject, "Points", {160, 50});
      auto* rect = label.GetComponent<RectTransform>();
      rect->anchorMin = {0, 0};
      rect->anchorMax = {0, 0};
      label.AddComponent<Text>()->color = kPointsColor;
      AddElement(label, "Star", {30, 30}, {40, 0}).AddComponent<Image>();
    }
    score = &TopFigure(hud, "Score", {300, 70}, 18);
    wave = &TopFigure(hud, "Wave", {240, 40}, 88);
    banner = &TopFigure(hud, "Banner", {480, 80}, 170);
    banner->AddComponent<Text>()->SetText("Wave 2");
    popups = popupsObject.AddComponent<PointsPopupsController>();
    popups->keepClearOf = {score, wave, banner};
  }

  // Centred at the top, `fromTop` reference pixels down.
  GameObject& TopFigure(GameObject& hud, std::string name, Vec2 size, float fromTop) {
    GameObject& figure = AddElement(hud, std::move(name), size);
    auto* rect = figure.GetComponent<RectTransform>();
    rect->anchorMin = {0.5f, 1};
    rect->anchorMax = {0.5f, 1};
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -fromTop};
    return figure;
  }

  // The label that shows, or nullptr.
  GameObject* ShownLabel() {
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
  Frame();

  popups->ShowPoints(40, {c.at.x, c.at.y, 0});
  GameObject* label = ShownLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<Text>()->text, "+40");
  const Vec2 broke = camera->WorldToScreenPoint({c.at.x, c.at.y, 0}).XY();
  const Vec2 shown = CenterOf(*label);
  EXPECT_NEAR(shown.x, broke.x, 0.01f) << "it moves up or down only";
  if (c.movedDown) {
    EXPECT_LT(shown.y, broke.y);
  } else {
    EXPECT_NEAR(shown.y, broke.y, 0.01f);
  }

  std::vector<GameObject*> figures{score};
  if (c.waveShows) figures.push_back(wave);
  if (c.bannerShows) figures.push_back(banner);
  float highest = shown.y;
  bool overHiddenWave = false;
  while (ShownLabel()) {
    const UiRect rect = RectOf(*label);
    highest = std::max(highest, rect.Center().y);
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
        Break{"AtTheTopBesideTheFigures", {540, 960}, {-4.3f, 7.3f}, true, false, false}),
    CaseName());

class PopupKindsTest : public PopupsHud {
 protected:
  GameObject& Label(std::size_t i) { return *popups->Object().Child(i); }
  const Text& TextOf(std::size_t i) { return *Label(i).GetComponent<Text>(); }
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
  for (int frame = 0; frame < 30; ++frame) Frame();
  EXPECT_LT(TextOf(0).color.a, 1) << "fading";
  EXPECT_FLOAT_EQ(StarOf(0)->color.a, TextOf(0).color.a) << "the star fades with its figure";

  popups->ShowPoints(10, {1, 0, 0});
  Frame();
  popups->ShowPoints(20, {2, 0, 0});
  Frame();
  popups->ShowPoints(30, {-1, 0, 0});
  EXPECT_EQ(TextOf(0).text, "+30") << "the oldest label again";
  EXPECT_EQ(TextOf(0).color, kPointsColor);
  EXPECT_EQ(StarOf(0), nullptr);

  Frame();
  popups->ShowStars(2, {0, 1, 0});
  EXPECT_EQ(TextOf(1).text, "+2") << "now the oldest";
  EXPECT_EQ(TextOf(1).color, popups->starsColor);
  ASSERT_NE(StarOf(1), nullptr);
  EXPECT_FLOAT_EQ(StarOf(1)->color.a, 1);
}

}  // namespace
}  // namespace meteors::testing
