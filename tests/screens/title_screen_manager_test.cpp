/*
 * Opens the title scene and checks what its buttons and the back key do, and what the scene sets
 * up by opening: the loader's canvas, the ad runtime, the running clock and the saved numbers.
 * Tests that depend on earlier state put it into the store or the engine first and open the scene
 * afterwards. The fixture therefore leaves opening to the test, and the parameterised tests build
 * a world of their own. Outcomes are read from the scene objects, the store, the services and the
 * name of the scene being loaded.
 */
#include "screens/title_screen_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "progress/game_information.h"
#include "screens/screens_world.h"
#include "screens/settings_manager.h"
#include "support/case_name.h"

namespace meteors {
namespace {

constexpr const char* kPlay = "Canvas/Title Screen/Play Button";
constexpr const char* kSettings = "Canvas/Title Screen/Settings Button";

class TitleScreenTest : public ::testing::Test {
 protected:
  // Call it after preparing the store or clock and before using `title`, which is null until then.
  // It is a void function because ASSERT_NE can't be used in one that returns a value, nor in a
  // constructor.
  void Open() {
    world.Open("MainMenu");
    title = world.engine.GetWorld().FindFirstComponent<TitleScreenManager>();
    ASSERT_NE(title, nullptr);
  }

  bool TutorialOfferShows() { return title->tutorialPanel->ActiveInHierarchy(); }

  testing::ScreensWorld world;
  TitleScreenManager* title = nullptr;
};

TEST_F(TitleScreenTest, TheFirstPressOfPlayOffersTheTutorialAndRemembersItAtOnce) {
  Open();
  EXPECT_FALSE(title->isAskedAboutTutorial);
  EXPECT_FALSE(TutorialOfferShows());

  world.Tap(kPlay);

  EXPECT_TRUE(TutorialOfferShows());
  // The answer is not awaited: the 1 is stored by the press that shows the offer, before either of
  // its buttons is tapped.
  EXPECT_EQ(world.store.GetInt(GameInformation::kTutorialCheckKey), 1);
  EXPECT_EQ(world.Loading(), "") << "no scene is loaded";

  world.Tap("Canvas/Tutorial Panel/Panel/Play Button");
  EXPECT_EQ(world.Loading(), "Level");
}

TEST_F(TitleScreenTest, OnceAskedPlayLoadsTheLevelAtOnce) {
  // Stored before Open(), because the flag is expected to be set as soon as the scene is open.
  world.store.SetInt(GameInformation::kTutorialCheckKey, 1);
  Open();
  EXPECT_TRUE(title->isAskedAboutTutorial);

  world.Tap(kPlay);

  EXPECT_EQ(world.Loading(), "Level");
  EXPECT_FALSE(TutorialOfferShows());
}

TEST_F(TitleScreenTest, EachButtonLoadsItsScene) {
  struct Case {
    const char* button;
    // Whether the button lies on the tutorial offer, which has to be brought up by Play first.
    bool onTheOffer;
    const char* scene;
  };
  for (const Case& c : {Case{"Canvas/Title Screen/Shop Button", false, "Shop"},
                        Case{"Canvas/Title Screen/Tutorial Button", false, "Tutorial"},
                        Case{"Canvas/Tutorial Panel/Panel/Tutorial Button", true, "Tutorial"}}) {
    SCOPED_TRACE(c.button);
    // A world for each case, so that none starts with the previous case's scene loading or with
    // the tutorial question already stored. The third case relies on this: its tap on Play shows
    // the offer only while the question has not been asked.
    testing::ScreensWorld fresh;
    fresh.Open("MainMenu");
    if (c.onTheOffer) fresh.Tap(kPlay);

    fresh.Tap(c.button);

    EXPECT_EQ(fresh.Loading(), c.scene);
  }
}

TEST_F(TitleScreenTest, TheCanvasIsRegisteredAndTheLoadingScreenShowsOnIt) {
  // With the question marked as asked, Play goes straight to loading instead of stopping at the
  // offer.
  world.store.SetInt(GameInformation::kTutorialCheckKey, 1);
  Open();
  EXPECT_EQ(world.Loader().currentSceneCanvas, title->mainScreenCanvas);

  world.Tap(kPlay);

  const GameObject& canvas = title->mainScreenCanvas->Object();
  // Later children lie over earlier ones, so the last place puts the loading screen on top of
  // everything else on the canvas.
  EXPECT_EQ(canvas.Child(canvas.ChildCount() - 1)->Name(), "LoadingScreen");
  EXPECT_TRUE(world.Loader().progressBar) << "the loading screen's bar";
}

TEST_F(TitleScreenTest, EachPressOfSettingsLaysAnotherMenuAtTheSecondPlaceOnTheCanvas) {
  Open();
  const GameObject& canvas = title->mainScreenCanvas->Object();
  const std::size_t children = canvas.ChildCount();

  world.Tap(kSettings);
  // Kept aside because `settingsMenu` refers to the newest menu after the next press.
  GameObject* first = title->settingsMenu.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), &canvas);
  EXPECT_EQ(first->SiblingIndex(), 1u) << "over the title screen, under the tutorial offer";
  EXPECT_NE(first->GetComponent<SettingsManager>(), nullptr);

  title->OpenSettingsButton();  // the button itself lies under the open menu
  EXPECT_EQ(canvas.ChildCount(), children + 2);
  EXPECT_NE(title->settingsMenu.Get(), first);
  // The second menu also goes in at place 1, which pushes the first from 1 to 2; neither replaces
  // the other, so the canvas has gained two children.
  EXPECT_EQ(title->settingsMenu->SiblingIndex(), 1u);
  EXPECT_EQ(first->SiblingIndex(), 2u);
}

TEST_F(TitleScreenTest, StartsTheAdRuntimeSoThatTheShopsFirstVisitCanOfferTheGift) {
  // Checked before opening, so the later result can only come from the scene's start.
  ASSERT_FALSE(world.services.GetAds().IsInitialized());
  Open();
  EXPECT_TRUE(world.services.GetAds().IsInitialized());
}

TEST_F(TitleScreenTest, OpenedFromAFrozenLevelItRunsTimeAgain) {
  world.engine.GetClock().SetTimeScale(0);
  Open();
  EXPECT_EQ(world.engine.GetClock().TimeScale(), 1);
}

// What lies open over the title screen when the back key goes down.
struct BackKeyCase {
  const char* name;
  int settingsMenus;
  bool tutorialOffer;
};

class TitleScreenBackKeyTest : public ::testing::TestWithParam<BackKeyCase> {};

TEST_P(TitleScreenBackKeyTest, QuitsWhateverIsOpenAndClosesNothing) {
  const BackKeyCase& c = GetParam();
  testing::ScreensWorld world;
  world.Open("MainMenu");
  auto& title = *world.engine.GetWorld().FindFirstComponent<TitleScreenManager>();
  // `settingsMenu` holds just the latest menu, so each one is noted as it opens. A Ref can be
  // asked later whether its object still exists, which a raw pointer can't.
  std::vector<Ref<GameObject>> menus;
  for (int i = 0; i < c.settingsMenus; ++i) {
    title.OpenSettingsButton();
    menus.push_back(title.settingsMenu);
  }
  // The store is new, so Play shows the offer and loads nothing; the check below for an empty
  // scene name depends on that.
  if (c.tutorialOffer) title.PlayButton();

  world.PressBack();

  EXPECT_TRUE(world.services.GetApplication().QuitRequested());
  EXPECT_EQ(world.Loading(), "");
  // Works both ways: an open offer must stay open, and a closed one must not appear.
  EXPECT_EQ(title.tutorialPanel->ActiveInHierarchy(), c.tutorialOffer);
  for (const Ref<GameObject>& menu : menus) EXPECT_TRUE(menu) << "the settings menu stays";
}

INSTANTIATE_TEST_SUITE_P(OpenPanels, TitleScreenBackKeyTest,
                         ::testing::Values(BackKeyCase{"NothingOpen", 0, false},
                                           BackKeyCase{"TheTutorialOffer", 0, true},
                                           BackKeyCase{"ASettingsMenu", 1, false},
                                           BackKeyCase{"TwoSettingsMenusUnderTheTutorialOffer", 2,
                                                       true}),
                         CaseName());

struct ProgressCase {
  const char* name;
  std::string_view language;
  const char* best;
  // The half of the screen in which the star balance must lie.
  bool balanceOnTheRight;
};

class TitleProgressTest : public ::testing::TestWithParam<ProgressCase> {};

// The saved best and balance, as GameInformation loads them when the run starts.
TEST_P(TitleProgressTest, ShowsTheSavedBestScoreAndStarBalance) {
  testing::ScreensWorld world(GetParam().language);
  world.store.SetInt(GameInformation::kHighscoreKey, 1234);
  world.store.SetInt(GameInformation::kStarsKey, 56);
  world.Open("MainMenu");

  EXPECT_EQ(world.Find("Canvas/Title Screen/Best Score").GetComponent<Text>()->text,
            GetParam().best);
  const GameObject& balance = world.Find("Canvas/Title Screen/Balance Corner/Balance");
  EXPECT_EQ(balance.GetComponentInChildren<Text>()->text, "56");
  const float screenWidth = static_cast<float>(world.engine.GetScreen().PixelWidth());
  const Vec2 screen{screenWidth, static_cast<float>(world.engine.GetScreen().PixelHeight())};
  // Compares two booleans. On a screen 540 pixels wide, the centre of the balance must lie beyond
  // 270 in English and not beyond it in Arabic, whose layout is mirrored.
  EXPECT_EQ(UiLayout::ScreenRect(balance, screen)->Center().x > screenWidth / 2,
            GetParam().balanceOnTheRight);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TitleProgressTest,
    ::testing::Values(ProgressCase{"English", Localization::kEnglish, "Best 1234", true},
                      ProgressCase{"Arabic", Localization::kArabic, "أفضل نتيجة 1234", false}),
    CaseName());

}  // namespace
}  // namespace meteors
