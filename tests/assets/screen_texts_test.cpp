/*
 * Opens each screen of the game in two languages and at several screen sizes, and checks that its
 * texts fit their rectangles. A ScreenState brings a ScreensWorld to its moment by opening a scene
 * and tapping or calling into it; the test then lays out the interface, fits and shapes each
 * visible text, and compares the result with its box. The path in the state proves that the
 * intended moment was reached, not just the screen beneath it.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "level/game_manager.h"
#include "platform/services/ad_overlay.h"
#include "platform/ui/text.h"
#include "platform/ui/text_shaper.h"
#include "platform/ui/ui_layout.h"
#include "progress/shop_manager.h"
#include "screens/screens_world.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_trigger.h"

namespace meteors {
namespace {

using testing::ScreensWorld;

// A moment of the game at which some screen shows texts, reached as a player reaches it.
struct ScreenState {
  const char* name;
  // A plain function pointer, so the states can sit in a constant table and be copied into the
  // test parameters.
  void (*show)(ScreensWorld& world);
  // The end of the path of a text that shows only once the moment is reached.
  const char* shows;
};

struct ScreenSize {
  const char* name;
  int width;
  int height;
};

void ShowTitle(ScreensWorld& world) { world.Open("MainMenu"); }
void ShowTutorialOffer(ScreensWorld& world) {
  world.Open("MainMenu");
  world.Tap("Canvas/Title Screen/Play Button");
}
void ShowSettings(ScreensWorld& world) {
  world.Open("MainMenu");
  world.Tap("Canvas/Title Screen/Settings Button");
}
void ShowCredits(ScreensWorld& world) { world.Open("Credits"); }
void ShowPrivacyPage(ScreensWorld& world) {
  world.Open("Credits");
  world.Tap("Canvas/Privacy Button");
}
// Leaving the credits is what brings up the loading screen, so the state stops right after the
// tap.
void ShowLoading(ScreensWorld& world) {
  world.Open("Credits");
  world.Tap("Canvas/Back Button");
}
// The result is dereferenced unchecked: the Shop scene must be open before this is called.
ShopManager& Shop(ScreensWorld& world) {
  return *world.engine.GetWorld().FindFirstComponent<ShopManager>();
}
void ShowShopMeteors(ScreensWorld& world) { world.Open("Shop"); }
void ShowShopWorlds(ScreensWorld& world) {
  world.Open("Shop");
  world.Tap("Canvas/Tabs/Worlds Tab");
}
void ShowNotEnoughStars(ScreensWorld& world) {
  world.Open("Shop");
  world.Tap("Canvas/Meteors List/Content/Fire Meteor/Item Button");
}
// Calls the manager directly, so the gift panel is reached without playing a video.
void ShowGiftStars(ScreensWorld& world) {
  world.Open("Shop");
  Shop(world).GiveVideoRewardStars();
}
void ShowLevel(ScreensWorld& world) { world.Open("Level"); }
GameManager& Level(ScreensWorld& world) {
  return *world.engine.GetWorld().FindFirstComponent<GameManager>();
}
void ShowPauseMenu(ScreensWorld& world) {
  world.Open("Level");
  world.Tap("LevelCanvas/Pause Button");
}
void ShowGameOver(ScreensWorld& world) {
  world.Open("Level");
  Level(world).SetLoseData();
  // The menu doesn't appear at once, so frames run until it exists, 60 at most. If it never comes,
  // the loop still ends and the check on `shows` fails the test.
  for (int frame = 0; frame < 60 && !Level(world).GameOverMenuObject(); ++frame) world.RunFrame();
  // One more frame, so that the new menu has been through a frame of its own.
  world.RunFrame();
}
void ShowVideo(ScreensWorld& world) {
  // The overlay has to be connected before the tap that starts the video, or nothing would draw
  // it.
  AdOverlay::Connect(world.engine.GetWorld(), world.services.GetAds(),
                     world.services.GetLocalization(), world.library);
  world.Open("Shop");
  world.Tap("Canvas/Header/Gift Button");
}
// The panel of the scenario that follows `passed` others.
template <int passed>
void ShowTutorialPanel(ScreensWorld& world) {
  // Each scenario is ended by the event and given a frame to bring in the next: with `passed` 2,
  // the panel on show is the third. As a template argument the count leaves a function that fits
  // ScreenState::show.
  world.Open("Tutorial");
  for (int i = 0; i < passed; ++i) {
    TutorialTrigger::NextScenario.Invoke();
    world.RunFrame();
  }
}

// The 20 states, 7 sizes and 2 languages combine into 280 tests. A new state needs a path that is
// absent until its moment is reached, or the test could pass on the wrong screen.
const ScreenState kStates[] = {
    {"Title", ShowTitle, "Title Screen/Play Button/Label"},
    {"TutorialOffer", ShowTutorialOffer, "Tutorial Panel/Panel/Message"},
    {"Settings", ShowSettings, "SettingsMenu/Panel/Title"},
    {"Credits", ShowCredits, "Canvas/Panel/Fonts Text"},
    {"PrivacyPage", ShowPrivacyPage, "PrivacyPage/Panel/Policy"},
    {"Loading", ShowLoading, "LoadingScreen/Loading Text"},
    {"ShopMeteors", ShowShopMeteors, "Meteors List/Content/Asteroid Meteor/Name"},
    {"ShopWorlds", ShowShopWorlds, "Worlds List/Content/City Theme/Name"},
    {"NotEnoughStars", ShowNotEnoughStars, "Not Enough Stars Panel/Panel/Message"},
    {"GiftStars", ShowGiftStars, "Gift Stars Panel/Panel/Message"},
    {"Level", ShowLevel, "HUD Canvas/Score Display"},
    {"PauseMenu", ShowPauseMenu, "Pause Menu/Panel/Title"},
    {"GameOver", ShowGameOver, "GameOverMenu/Panel/Watch Video Button/Label"},
    {"Video", ShowVideo, "AdVideo/Skip Hint"},
    {"TutorialBasicControls", ShowTutorialPanel<0>, "Tutorial Panel/Panel/Instructions"},
    {"TutorialMeteorSizes", ShowTutorialPanel<1>, "Tutorial Panel/Panel/Instructions"},
    {"TutorialSolidMeteors", ShowTutorialPanel<2>, "Tutorial Panel/Panel/Instructions"},
    {"TutorialMeteorTypes", ShowTutorialPanel<3>, "Tutorial Panel/Panel/Instructions"},
    {"TutorialCollectables", ShowTutorialPanel<4>, "Tutorial Panel/Panel/Instructions"},
    {"TutorialReady", ShowTutorialPanel<5>, "Tutorial Panel/Panel/Instructions"},
};

const ScreenSize kSizes[] = {
    {"Small320x480", 320, 480},       {"Phone540x960", 540, 960},
    {"Tall1080x2520", 1080, 2520},    {"Tablet768x1024", 768, 1024},
    {"Large1080x1920", 1080, 1920},   {"Landscape960x540", 960, 540},
    {"Landscape1280x720", 1280, 720},
};

const char* const kLanguages[] = {"English", "Arabic"};

using Case = std::tuple<ScreenState, ScreenSize, const char*>;

class ScreenTextsTest : public ::testing::TestWithParam<Case> {};

// Drawn as the painter draws it, every text on screen stays inside its own rectangle: the
// smallest size text may take makes no label spill over its button or panel.
TEST_P(ScreenTextsTest, EveryTextFitsItsBoxAtTheSizeItIsDrawn) {
  const auto& [state, size, language] = GetParam();
  PlatformServices::Setup setup = testing::TestServicesSetup();
  // An ad has to be ready for the Video state, whose tap on the gift button plays one.
  setup.ads = AdService::Mode::Ready;
  // No browser: the privacy policy shows in the game.
  setup.headless = false;
  setup.browserOpener = {"meteors-no-such-opener"};
  ScreensWorld world{language, std::move(setup)};
  // Resized before the state is shown, so its scene opens and its taps land at the size under
  // test.
  world.engine.GetScreen().Resize(size.width, size.height);
  state.show(world);
  world.RunFrame();

  UiLayout layout;
  layout.Build(world.engine.GetWorld(),
               {static_cast<float>(size.width), static_cast<float>(size.height)});
  bool shown = false;
  for (const UiElement& element : layout.Elements()) {
    const Text* text = element.object->GetComponent<Text>();
    if (!text || !text->Enabled() || text->text.empty()) continue;
    const Vec2 box{element.rect.width, element.rect.height};
    // The fit gives the pixel size and the wrap width for this box and scale; shaping with the
    // same two values gives the lines to be measured.
    const Text::Fit fit = text->FitIn(box, element.scale);
    const ShapedText shaped =
        TextShaper::Shape(text->text, static_cast<float>(fit.pixelSize), text->fontStyle,
                          static_cast<float>(fit.wrapWidth), text->lineSpacing);
    // The ink of the block: the last line adds its size, not the fonts' leading.
    const float height = static_cast<float>(shaped.lines.size() - 1) * shaped.lineHeight +
                         static_cast<float>(fit.pixelSize);
    std::string path = element.object->Name();
    // Built from the text upwards: "Label", then "Play Button/Label", and so on to the root. The
    // state's path is matched against the end, so it can leave out the outer parents.
    for (const GameObject* p = element.object->Parent(); p; p = p->Parent()) {
      path = p->Name() + "/" + path;
    }
    shown = shown || path.ends_with(state.shows);
    // One pixel of slack in each direction absorbs rounding.
    EXPECT_LE(shaped.Width(), box.x + 1)
        << path << " \"" << text->text << "\" at " << fit.pixelSize << " px";
    EXPECT_LE(height, box.y + 1)
        << path << " \"" << text->text << "\" at " << fit.pixelSize << " px in "
        << shaped.lines.size() << " lines, "
        << TextShaper::Shape(text->text, static_cast<float>(fit.pixelSize), text->fontStyle).Width()
        << " px wide on one";
  }
  EXPECT_TRUE(shown) << state.shows;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTextsTest,
                         ::testing::Combine(::testing::ValuesIn(kStates),
                                            ::testing::ValuesIn(kSizes),
                                            ::testing::ValuesIn(kLanguages)),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // Gives names such as Title_Small320x480_English. They must be unique
                           // and hold only letters, digits and underscores, which also binds the
                           // names in the tables above.
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name + "_" + std::get<2>(info.param);
                         });

}  // namespace
}  // namespace meteors
