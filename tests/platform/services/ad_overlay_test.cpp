/*
 * Plays rewarded videos in an engine and checks the overlay shown over them: how long it lives,
 * its text and bar, its close control, the touches it holds back and the pixels it draws. The
 * fixture counts the ad service's events, and its helpers end in Frame(), which pumps that service
 * before it runs the engine. An event caused while the engine runs therefore reaches the counters
 * one pump later. A second suite shows videos from broken templates and checks the error each one
 * throws.
 */
#include "platform/services/ad_overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/assets/asset_folder.h"
#include "platform/data/data_error.h"
#include "platform/render/offscreen_canvas.h"
#include "platform/runtime/renderer.h"
#include "platform/services/ad_service.h"
#include "platform/services/ad_video_world.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "support/case_name.h"

namespace meteors::testing {
namespace {

const std::filesystem::path kAssets = METEORS_ASSETS_DIR;

// The game's overlay on a portrait screen.
class AdOverlayTest : public ::testing::TestWithParam<double>, protected AdVideoWorld {
 protected:
  // The engine's screen, the layout and the offscreen canvas all take this size; if they differed,
  // CenterOf() would give points that miss the controls.
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  AdOverlayTest() : AdVideoWorld(kAssets) {
    engine.GetScreen().Resize(kWidth, kHeight);
    ads.SubscribeCompleted([this](std::string_view, std::string_view) { ++completed; });
    ads.SubscribeSkipped([this](std::string_view, std::string_view) { ++skipped; });
  }
  // The game pauses when the video starts; the overlay must not care.
  void StartVideo(double timeScale) {
    // The scale must be in force before the video starts. The frame at the end already uses up one
    // kFrame of the video, so a test takes over with slightly less than kVideoSeconds left.
    engine.GetClock().SetTimeScale(timeScale);
    ads.ShowRewardedVideo();
    Frame();
  }
  void Press(Vec2 point) {
    engine.GetInput().Press(0, point);
    Frame();
  }
  void Release(Vec2 point) {
    engine.GetInput().Release(0, point);
    Frame();
  }
  // The result is in the coordinates Press() and Release() take, with y up from the bottom edge.
  Vec2 CenterOf(const GameObject& object) {
    return UiLayout::ScreenRect(object, {kWidth, kHeight}).value().Center();
  }

  // Both lookups start from Shown() on each call, so they follow the video now playing. Shown() is
  // null without a video, so call them only while one shows.
  Text* Countdown() { return Shown()->FindChild("Countdown")->GetComponent<Text>(); }
  Button* CloseButton() { return Shown()->FindChild("Close")->GetComponent<Button>(); }

  // A full-screen button of the scene's UI, over any sorting order the scene might use.
  Button& SceneButton() {
    GameObject& canvasObject = engine.GetWorld().CreateObject("Scene Canvas");
    // The order is read from the template, so this canvas stays exactly one step below the overlay
    // even when the template's number changes.
    const int overlayOrder =
        library.GetTemplate(AdOverlay::kTemplate).Root().GetComponent<Canvas>()->sortingOrder;
    canvasObject.AddComponent<Canvas>()->sortingOrder = overlayOrder - 1;
    GameObject& object = engine.GetWorld().CreateObject("Scene Button");
    object.SetParent(&canvasObject, false);
    object.AddComponent<RectTransform>()->FillParent();
    object.AddComponent<Image>()->color = Color::White();
    auto* button = object.AddComponent<Button>();
    button->AddClickHandler([this] { ++sceneClicks; });
    return *button;
  }

  int completed = 0;
  int skipped = 0;
  int sceneClicks = 0;
};

// Each test of the fixture runs at normal speed and again with game time stopped.
INSTANTIATE_TEST_SUITE_P(TimeScales, AdOverlayTest, ::testing::Values(1.0, 0.0), TimeScaleName());

TEST_P(AdOverlayTest, ShowsOverEveryCanvasWhileTheVideoShowsAndThroughSceneLoads) {
  SceneButton();
  Frame();
  EXPECT_EQ(Shown(), nullptr) << "no video, no overlay";

  StartVideo(GetParam());
  ASSERT_NE(Shown(), nullptr) << "in the frame the video starts";
  UiLayout layout;
  // This layout is built in the test from the world as it stands. Its last element is the one
  // drawn last, and the canvas that element belongs to must be the overlay's.
  layout.Build(engine.GetWorld(), {kWidth, kHeight});
  EXPECT_EQ(UiLayout::OutermostCanvas(*layout.Elements().back().object),
            Shown()->GetComponent<Canvas>())
      << "drawn last, over the scene's canvases";

  // The scene changes in the middle of the video, so the loop below proves in each frame that the
  // overlay does not go with the old scene.
  engine.GetWorld().ReplaceActiveScene("Another");
  int frames = 0;
  // The countdown runs on unscaled time, whatever the time scale.
  const int mostFrames = static_cast<int>(AdService::kVideoSeconds / kFrame) + 2;
  while (ads.IsShowing()) {
    ASSERT_NE(Shown(), nullptr) << "after " << frames << " frames";
    ASSERT_LT(frames, mostFrames) << "the video never ends";
    Frame();
    ++frames;
  }
  EXPECT_EQ(Shown(), nullptr) << "gone in the frame the countdown ends";
  EXPECT_EQ(completed, 1);
}

TEST_P(AdOverlayTest, AVideoShownAsTheLastOneEndsGetsTheOnlyOverlay) {
  // This handler starts the next video from inside the completion event, which Frame() delivers
  // before the engine runs. By the end of that same frame the old overlay must be gone and the new
  // one present.
  ads.SubscribeCompleted([this](std::string_view, std::string_view) { ads.ShowRewardedVideo(); });
  StartVideo(GetParam());
  while (completed == 0) Frame();
  ASSERT_TRUE(ads.IsShowing());
  int overlays = 0;
  engine.GetWorld().ForEachActiveObject(
      [&](const GameObject& object) { overlays += object.GetComponent<AdOverlay>() ? 1 : 0; });
  EXPECT_EQ(overlays, 1);
  // A full count shows that the overlay belongs to the new video and not to the one that just
  // ended.
  EXPECT_EQ(Countdown()->GetText(),
            "Reward in " + std::to_string(static_cast<int>(AdService::kVideoSeconds)));
}

TEST_P(AdOverlayTest, TheCountdownAndTheBarFollowTheSecondsLeftInTheCurrentLanguage) {
  struct Case {
    std::string_view language;
    std::string words;
  };
  // The second video can start because the inner loop leaves only when the first is over. The
  // language is set before each start, since a video keeps the language it began with.
  for (const Case& c :
       {Case{Localization::kEnglish, "Reward in "}, Case{Localization::kArabic, "المكافأة بعد "}}) {
    localization.SetCurrentLanguage(c.language);
    StartVideo(GetParam());
    // This pointer reaches into the overlay of the current video, so it is fetched again for each
    // one and read only while IsShowing() holds.
    const auto* fill = Shown()
                           ->FindChild("Progress")
                           ->FindChild("Inside")
                           ->FindChild("Fill")
                           ->GetComponent<RectTransform>();
    while (ads.IsShowing()) {
      const double left = ads.SecondsLeft();
      ASSERT_NE(Countdown(), nullptr);
      // Seconds round up, so 2.5 s left of 5 reads "Reward in 3" while the bar stands at 1 - 2.5 /
      // 5 = 0.5.
      EXPECT_EQ(Countdown()->GetText(), c.words + std::to_string(static_cast<int>(std::ceil(left))))
          << c.language << ", " << left << " s left";
      EXPECT_NEAR(fill->anchorMax.x, 1 - left / AdService::kVideoSeconds, 1e-5)
          << "the bar fills as the video plays";
      Frame();
    }
  }
}

TEST_P(AdOverlayTest, ATapOnCloseSkipsTheVideoAtTheNextPump) {
  StartVideo(GetParam());
  Frame();
  const Vec2 close = CenterOf(CloseButton()->Object());
  Press(close);
  EXPECT_NE(Shown(), nullptr) << "a press alone closes nothing";
  Release(close);
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_EQ(Shown(), nullptr) << "closed in the frame of the tap";
  EXPECT_EQ(skipped, 0) << "events wait for the next Pump";
  // The frame of the release pumped before the engine saw the tap, so the skip is still waiting. A
  // bare Pump() delivers it without running another frame.
  ads.Pump();
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(completed, 0);
}

TEST_P(AdOverlayTest, TouchesWhileItShowsReachNeitherTheGameNorTheUiBelow) {
  SceneButton();
  StartVideo(GetParam());
  // The middle of the screen and its two bottom corners, all covered by the scene's full-screen
  // button and all away from the close control.
  const Vec2 points[] = {{kWidth / 2.0f, kHeight / 2.0f}, {10, 10}, {kWidth - 10.0f, 10}};
  for (const Vec2 point : points) {
    Press(point);
    // Touches() is what the game would read, and it must stay empty for the press and the release
    // alike.
    EXPECT_TRUE(engine.GetInput().Touches().empty()) << point.x << ", " << point.y;
    Release(point);
    EXPECT_TRUE(engine.GetInput().Touches().empty()) << point.x << ", " << point.y;
  }
  EXPECT_EQ(sceneClicks, 0);
  EXPECT_TRUE(ads.IsShowing()) << "only the close control ends the video";

  // Click() ends the video without a touch, so the tap that follows is the first one the scene's
  // button can receive.
  CloseButton()->Click();
  Frame();
  Press(points[0]);
  Release(points[0]);
  EXPECT_EQ(sceneClicks, 1) << "the scene's button works again once the video is gone";
}

TEST_P(AdOverlayTest, AHeadlessFrameShowsItOverTheScene) {
  SceneButton();
  OffscreenCanvas screen(kWidth, kHeight);
  Renderer renderer(screen.SdlRenderer());
  // y up from the bottom edge, like UI rectangles.
  auto brightness = [&](Vec2 point) {
    // Pixel rows count down from the top, so y = 10 becomes row 960 - 1 - 10 = 949. The three low
    // bytes are summed and the top byte is ignored, which gives 0 for black and 765 for white.
    const std::uint32_t pixel =
        screen.PixelAt(static_cast<int>(point.x), kHeight - 1 - static_cast<int>(point.y));
    return static_cast<int>(((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff));
  };
  const Vec2 corner{10, 10};
  Frame();
  renderer.DrawFrame(engine.GetWorld());
  EXPECT_EQ(brightness(corner), 3 * 255) << "the scene's white canvas";

  StartVideo(GetParam());
  renderer.DrawFrame(engine.GetWorld());
  EXPECT_LT(brightness(corner), 3 * 60) << "the dark backdrop over it";
  // The sample is taken 6 pixels right of and above the centre, on an arm of the cross.
  const Vec2 cross = CenterOf(CloseButton()->Object()) + Vec2{6, 6};
  EXPECT_GT(brightness(cross), 3 * 200) << "the close control's white cross";
}

// Reads the game's own template as text, so the broken cases stay one edit away from the real
// thing. A file that cannot be opened gives an empty string, on which Replaced() throws.
std::string RealTemplate() {
  std::ifstream file(kAssets / "templates" / (std::string(AdOverlay::kTemplate) + ".json"));
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Changes the first match only. It throws when there is none, because an unchanged template would
// leave the case without its fault.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("the overlay's template has no " + from);
  return text.replace(at, from.size(), to);
}

// An assets folder whose overlay template is `text` (none when empty), and what the
// message must say after the template file's name and ": ".
struct BadTemplate {
  std::string name;
  std::string text;
  std::string message;
};

void PrintTo(const BadTemplate& fault, std::ostream* out) { *out << fault.name; }

class AdOverlayTemplateTest : public ::testing::TestWithParam<BadTemplate> {};

TEST_P(AdOverlayTemplateTest, FailsOnlyWhenAVideoShowsWithOneLineNamingFileAndPlace) {
  const AssetFolder folder;
  if (!GetParam().text.empty()) folder.Write("templates/AdVideo.json", GetParam().text);
  AdVideoWorld video(folder.Path());
  // A frame without a video must pass quietly even with a broken or absent template, since the
  // template matters only once a video shows.
  video.Frame();
  try {
    video.ads.ShowRewardedVideo();
    FAIL() << "showed a video without a good template";
  } catch (const DataError& error) {
    const std::string message = error.what();
    // Only the start is compared, because a message may go on after the expected words, as the one
    // about a missing picture does with "no file ".
    EXPECT_TRUE(message.starts_with(video.library.TemplateFile(AdOverlay::kTemplate) + ": " +
                                    GetParam().message))
        << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
  EXPECT_EQ(video.Shown(), nullptr) << "nothing half built is left";
}

// The unknown field is reported although this folder also lacks the pictures, so a wrong field
// must be found before a missing sprite is.
INSTANTIATE_TEST_SUITE_P(
    EachFault, AdOverlayTemplateTest,
    ::testing::Values(
        BadTemplate{"Missing", "", "no such file"},
        // The copied folder has no sprites: the first picture the template names is missing.
        BadTemplate{"WithoutItsPictures", RealTemplate(),
                    "children[1].components[1].sprite: sprite \"ui/ads/screen\": no file "},
        BadTemplate{"WithAnUnknownField",
                    Replaced(RealTemplate(), "\"loopSeconds\"", "\"loopSecs\""),
                    "children[1].children[1].components[2].loopSecs: unknown field of "
                    "AdVideoStreak"},
        BadTemplate{"WithoutAnOverlayOnItsRoot",
                    R"({"components": [{"type": "Canvas", "sortingOrder": 32767}]})",
                    "components: the root has no AdOverlay"}),
    CaseName());

}  // namespace
}  // namespace meteors::testing
