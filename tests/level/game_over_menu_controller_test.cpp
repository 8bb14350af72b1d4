/*
 * Opens the game-over menu from the game's real assets and checks its figures, its layout, its
 * video offer and what its buttons do. MenuLevel wires the asset templates into a LevelWorld, and
 * its Lose plays a loss through to the open menu; tests then read texts or click buttons by their
 * path. The figures travel through shared variables that the menu reads as it opens, so they have
 * to be set before the loss. One test plays the whole level scene in a ScreensWorld instead, and
 * those that check the log install their receiver after the menu is open.
 */
#include "level/game_over_menu_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/integer_variable.h"
#include "level/game_manager.h"
#include "level/level_world.h"
#include "level/score_manager.h"
#include "meteors/meteor_collider_controller.h"
#include "meteors/meteor_data.h"
#include "pickups/stars_manager.h"
#include "platform/assets/asset_library.h"
#include "platform/base/log.h"
#include "platform/base/log_capture.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/vertical_layout_group.h"
#include "progress/ads_manager.h"
#include "progress/game_information.h"
#include "screens/loading_screen_manager.h"
#include "screens/screens_world.h"
#include "support/case_name.h"
#include "support/descends_from.h"
#include "support/object_at_path.h"

namespace meteors {
namespace {

using testing::LevelWorld;

// Turns seconds into frame counts, so it has to agree with the frame length LevelWorld runs at;
// otherwise the waits for the ad service come out too short.
constexpr int kFramesPerSecond = 60;
constexpr std::string_view kVideoButton = "Panel/Watch Video Button";

// The level's game manager showing the game's own menu templates, in the stored language,
// over the ad service in the given mode, with the shared figures as a level leaves them.
class MenuLevel {
 public:
  // The order matters. The language is stored before the manager is added, because the manager
  // reads it once at its creation, and the templates are put in before any loss can open a menu.
  // The ad service is initialised ahead of the first call to AdsManager::Instance, whose result is
  // not needed: the call is there so that the manager exists before the first frame.
  explicit MenuLevel(AdService::Mode ads, std::string_view language = "English")
      : level(LevelWorld::Tags::Project, ads) {
    level.world.ReplaceActiveScene("Level");
    level.StoreLanguage(language);
    GameManager& manager = level.AddGameManager();
    manager.englishGameOverMenu = &library.GetTemplate("EnglishGameOverMenu");
    manager.arabicGameOverMenu = &library.GetTemplate("ArabicGameOverMenu");
    stars = level.world.CreateObject("Stars").AddComponent<StarsManager>();
    stars->totalStars = &Variable("TotalStars");
    level.services.GetAds().Initialize();
    AdsManager::Instance(level.engine.GetWorld());
    level.RunFrame();
  }

  // Returns the library's own asset, not a copy, so a value set here is what the menu reads. The
  // cast is unchecked: the name has to be that of an IntegerVariable. Each MenuLevel has its own
  // library, so values do not carry over from one test to the next.
  IntegerVariable& Variable(std::string_view name) {
    return static_cast<IntegerVariable&>(library.GetAsset(name));
  }

  // The ground base is hit; returns the menu once it has had its first frame.
  GameObject& Lose() {
    level.gameManager->SetLoseData();
    // The level has to be running, since the delay of the menu does not pass at time scale 0. The
    // limit of 60 frames keeps a menu that never opens from hanging the test.
    for (int frame = 0; frame < kFramesPerSecond && !level.gameManager->GameOverMenuObject();
         ++frame) {
      level.RunFrame();
    }
    level.RunFrame();
    GameObject* menu = level.gameManager->GameOverMenuObject();
    EXPECT_NE(menu, nullptr);
    return *menu;
  }

  // Paths are object names joined by slashes, starting below the given root, so renaming an object
  // in a menu template breaks the tests that look for it. TextOf and ButtonOf also need the object
  // found to carry a Text or a Button.
  static GameObject& Find(GameObject& root, std::string_view path) {
    return testing::ObjectAtPath(root, path);
  }
  static std::string TextOf(GameObject& menu, std::string_view path) {
    return Find(menu, path).GetComponent<Text>()->text;
  }
  static Button& ButtonOf(GameObject& menu, std::string_view path) {
    return *Find(menu, path).GetComponent<Button>();
  }

  // Declared before the level so that it is built first and destroyed last: the game manager and
  // the stars manager in the level hold pointers to its templates and variables.
  AssetLibrary library{METEORS_ASSETS_DIR};
  LevelWorld level;
  StarsManager* stars = nullptr;
};

class GameOverMenuLanguageTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GameOverMenuLanguageTest, ShowsTheFiguresOfTheLevelAsTheMenuOpens) {
  MenuLevel menuLevel(AdService::Mode::None, GetParam());
  // The figures all differ, so a row that shows another row's value fails. The 40 is the balance
  // of stars and the 3 below is what this level collected.
  menuLevel.Variable("CurrentScore").SetIntegerValue(120);
  menuLevel.Variable("HighScore").SetIntegerValue(300);
  menuLevel.Variable("CurrentWave").SetIntegerValue(4);
  menuLevel.Variable("TotalStars").SetIntegerValue(40);
  menuLevel.stars->levelCollectedStars = 3;

  GameObject& menu = menuLevel.Lose();
  // Changes the variable under the open menu; if the menu read it again in the next frame, it
  // would show 999 instead of 120.
  menuLevel.Variable("CurrentScore").SetIntegerValue(999);
  menuLevel.level.RunFrame();

  EXPECT_EQ(MenuLevel::TextOf(menu, "Panel/Figures/Score Row/Current Score"), "120")
      << "read once, when the menu opens";
  EXPECT_EQ(MenuLevel::TextOf(menu, "Panel/Figures/Best Row/High Score"), "300");
  EXPECT_EQ(MenuLevel::TextOf(menu, "Panel/Figures/Wave Row/Current Wave"), "4");
  EXPECT_EQ(MenuLevel::TextOf(menu, "Panel/Figures/Stars Row/Total Stars"), "3")
      << "the level's stars, not the balance";
}

INSTANTIATE_TEST_SUITE_P(Languages, GameOverMenuLanguageTest,
                         ::testing::Values("English", "Arabic"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // The language serves as the test name as it is; gtest accepts letters,
                           // digits and underscores there, so a language with a space or hyphen
                           // would need converting.
                           return info.param;
                         });

// The best stored before the level, what the level scored, and whether the menu then says
// "New best!".
struct NewBestCase {
  const char* name;
  int storedBest;
  int scored;
  const char* language;
  bool shown;
};

class GameOverMenuNewBestTest : public ::testing::TestWithParam<NewBestCase> {};

TEST_P(GameOverMenuNewBestTest, SaysNewBestOnlyWhenTheScorePassedTheBestStoredBeforeTheLevel) {
  const NewBestCase& c = GetParam();
  MenuLevel menuLevel(AdService::Mode::None, c.language);
  menuLevel.level.store.SetInt(GameInformation::kHighscoreKey, c.storedBest);
  GameObject& saved = menuLevel.level.world.CreateObject("Game Information");
  // The object stays inactive until the fields are set, so the component does not start with empty
  // pointers. The stored best is written before GameInformation is switched on, and that happens
  // before ScoreManager is, because the two share the CurrentScore and HighScore variables. The
  // same pattern is used for the score manager below.
  saved.SetActive(false);
  auto* information = saved.AddComponent<GameInformation>();
  information->currentScoreValue = &menuLevel.Variable("CurrentScore");
  information->highScoreValue = &menuLevel.Variable("HighScore");
  information->totalStars = &menuLevel.Variable("TotalStars");
  saved.SetActive(true);
  GameObject& object = menuLevel.level.world.CreateObject("Score Manager");
  object.SetActive(false);
  auto* score = object.AddComponent<ScoreManager>();
  score->currentScore = &menuLevel.Variable("CurrentScore");
  score->highScoreValue = &menuLevel.Variable("HighScore");
  object.SetActive(true);
  score->SetPlayerScore(c.scored);

  GameObject& menu = menuLevel.Lose();

  EXPECT_EQ(MenuLevel::Find(menu, "Panel/Figures/New Best").ActiveInHierarchy(), c.shown);
  // The score manager and the menu have to give the same answer, so a menu that decided for itself
  // would be noticed.
  EXPECT_EQ(score->IsNewBest(), c.shown);
}

// The score has to be strictly greater than the stored best: against 500, a score of 500 is not
// new and 501 is. With a best of 0 the same rule makes 10 a new best and 0 not.
INSTANTIATE_TEST_SUITE_P(
    Scores, GameOverMenuNewBestTest,
    ::testing::Values(NewBestCase{"EqualToTheBestIsNotNew", 500, 500, "English", false},
                      NewBestCase{"OnePointPastTheBestIsNew", 500, 501, "English", true},
                      NewBestCase{"BelowTheBestIsNotNew", 500, 120, "Arabic", false},
                      NewBestCase{"AFirstEverScoreIsNew", 0, 10, "Arabic", true},
                      NewBestCase{"NothingScoredOnAFirstStartIsNotNew", 0, 0, "English", false}),
    CaseName());

// The real level left to itself: every meteor that leaves play breaks on the ground base.
TEST(GameOverMenuTest, AnUntouchedLevelShowsThePointsOfTheMeteorsThatLandedAsANewBest) {
  testing::ScreensWorld world;
  world.Open("Level");
  const GameManager& manager = *world.engine.GetWorld().FindFirstComponent<GameManager>();
  std::set<const MeteorColliderController*> inPlay;
  std::set<const MeteorColliderController*> stillInPlay;
  int landed = 0;
  // A minute of frames; the first meteor lands after about ten seconds.
  const int minute = static_cast<int>(60 / testing::ScreensWorld::kFrame);
  for (int frame = 0; frame < minute && !manager.GameOverMenuObject(); ++frame) {
    world.RunFrame();
    // After the swap at the end of the previous round this set holds meteors from two frames back,
    // so it is emptied before it is filled again.
    stillInPlay.clear();
    world.engine.GetWorld().ForEachActiveObject([&](GameObject& object) {
      const auto* meteor = object.GetComponent<MeteorColliderController>();
      if (meteor && !meteor->IsOutOfPlay()) stillInPlay.insert(meteor);
    });
    for (const MeteorColliderController* meteor : inPlay) {
      // A meteor that was in play last frame and is not now has landed, so its points count once.
      // If A and B were in play and now B alone is, A's value is added, and after the swap A is no
      // longer looked at. The meteor is read after it left play, so this relies on its object
      // still existing then.
      if (!stillInPlay.contains(meteor)) landed += meteor->meteorData->ScoreValue;
    }
    std::swap(inPlay, stillInPlay);
  }
  ASSERT_NE(manager.GameOverMenuObject(), nullptr);
  // The menu gets one more frame, as in Lose, before its figures are read.
  world.RunFrame();

  GameObject& menu = *manager.GameOverMenuObject();
  // Guards the comparisons that follow: with nothing landed, a menu showing 0 would match without
  // proving anything.
  EXPECT_GT(landed, 0);
  EXPECT_EQ(MenuLevel::TextOf(menu, "Panel/Figures/Score Row/Current Score"),
            std::to_string(landed));
  EXPECT_EQ(MenuLevel::TextOf(menu, "Panel/Figures/Best Row/High Score"), std::to_string(landed));
  EXPECT_TRUE(MenuLevel::Find(menu, "Panel/Figures/New Best").ActiveInHierarchy());
  EXPECT_EQ(world.store.GetInt(GameInformation::kHighscoreKey), landed);
}

TEST(GameOverMenuTest, WithNoVideoReadyTheButtonStaysHiddenForTheWholeMenu) {
  MenuLevel menuLevel(AdService::Mode::Timed);
  GameObject& menu = menuLevel.Lose();
  // The menu has to open before the timed load is done, otherwise the button would be hidden or
  // shown for another reason than the one tested.
  ASSERT_FALSE(menuLevel.level.services.GetAds().IsRewardedVideoReady());
  EXPECT_FALSE(MenuLevel::Find(menu, kVideoButton).ActiveSelf());

  // The level is frozen by now, yet the video becomes ready, so loading does not depend on game
  // time. The two extra frames cover rounding down to whole frames.
  menuLevel.level.RunFrames(static_cast<int>(AdService::kLoadSeconds * kFramesPerSecond) + 2);

  ASSERT_TRUE(menuLevel.level.services.GetAds().IsRewardedVideoReady());
  EXPECT_FALSE(MenuLevel::Find(menu, kVideoButton).ActiveSelf());
}

// The panel as it opens: with no video offered the button is hidden and its room goes; a
// button pressed for a video that was skipped stays where it stood, only not pressable.
struct VideoLayoutCase {
  const char* name;
  const char* language;
  AdService::Mode ads;
  bool offered;
};

class GameOverMenuVideoLayoutTest : public ::testing::TestWithParam<VideoLayoutCase> {};

TEST_P(GameOverMenuVideoLayoutTest, TheRowOfButtonsFollowsTheFiguresOrTheVideoButtonByOneGap) {
  const VideoLayoutCase& c = GetParam();
  MenuLevel menuLevel(c.ads, c.language);
  GameObject& menu = menuLevel.Lose();
  Button& video = MenuLevel::ButtonOf(menu, kVideoButton);
  ASSERT_EQ(video.Object().ActiveSelf(), c.offered);
  // With a video on offer the button is used up first: it stays active but can no longer be
  // pressed, and the layout is measured in that state.
  if (c.offered) {
    video.Click();
    menuLevel.level.RunFrames(3);
    ASSERT_TRUE(video.Object().ActiveSelf());
    ASSERT_FALSE(video.IsPressable());
  }

  const Vec2 screen{static_cast<float>(menuLevel.level.engine.GetScreen().PixelWidth()),
                    static_cast<float>(menuLevel.level.engine.GetScreen().PixelHeight())};
  const auto rect = [&](std::string_view path) {
    return UiLayout::ScreenRect(MenuLevel::Find(menu, path), screen).value();
  };
  GameObject& panelObject = MenuLevel::Find(menu, "Panel");
  const auto& group = *panelObject.GetComponent<VerticalLayoutGroup>();
  // Spacing and padding are given in canvas units while the rectangles are in screen pixels, so
  // they are multiplied by this factor. A spacing of 20 at a factor of 0.5, for instance, would
  // have to show as a gap of 10 pixels.
  const float scale = menuLevel.level.canvas->ScaleFactor(screen);
  const UiRect panel = rect("Panel");
  const UiRect figures = rect("Panel/Figures");
  const UiRect buttons = rect("Panel/Buttons");
  // The block directly above the row of buttons: the video button if it is there, otherwise the
  // figures, which then have to close up to the same single gap.
  const UiRect above = c.offered ? rect(kVideoButton) : figures;
  constexpr float kTolerance = 1e-3f;
  if (c.offered) {
    // Here y is the lower edge of a rectangle and Top() the upper one, with y growing upwards, so
    // a gap is the upper block's y minus the lower block's Top().
    EXPECT_NEAR(figures.y - above.Top(), group.spacing * scale, kTolerance);
  }
  EXPECT_NEAR(above.y - buttons.Top(), group.spacing * scale, kTolerance);
  EXPECT_NEAR(buttons.y - panel.y, group.paddingBottom * scale, kTolerance);
  EXPECT_NEAR(panel.Top() - figures.Top(), group.paddingTop * scale, kTolerance);
  // The panel is shorter when there is no video button, so this shows that it shrinks evenly at
  // both ends.
  EXPECT_NEAR(panel.Center().y, screen.y / 2, kTolerance) << "the panel stays centred";
}

INSTANTIATE_TEST_SUITE_P(
    Videos, GameOverMenuVideoLayoutTest,
    ::testing::Values(VideoLayoutCase{"NoVideoEnglish", "English", AdService::Mode::None, false},
                      VideoLayoutCase{"NoVideoArabic", "Arabic", AdService::Mode::None, false},
                      VideoLayoutCase{"SkippedVideoEnglish", "English", AdService::Mode::Skip,
                                      true},
                      VideoLayoutCase{"SkippedVideoArabic", "Arabic", AdService::Mode::Skip, true}),
    CaseName());

// One element of the menu as a frame draws it.
struct DrawnElement {
  const GameObject* object;
  UiRect rect;
  std::string text;
  // Compares the object by address and the rectangle and text by value, without tolerance: a
  // frozen menu has to repeat exactly, and the slightest shift between two frames counts as a
  // difference.
  bool operator==(const DrawnElement&) const = default;
};

// Lets gtest print readable elements when two lists differ. It has to stay in the namespace of
// DrawnElement to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const DrawnElement& e) {
  return out << e.object->Name() << " at (" << e.rect.x << ", " << e.rect.y << ") " << e.rect.width
             << " x " << e.rect.height << " \"" << e.text << "\"";
}

// What the frame just run draws of the menu, in drawing order; empty while it draws none.
std::vector<DrawnElement> DrawnMenu(LevelWorld& level) {
  std::vector<DrawnElement> drawn;
  const GameObject* menu = level.gameManager->GameOverMenuObject();
  if (!menu) return drawn;
  const Vec2 screen{static_cast<float>(level.engine.GetScreen().PixelWidth()),
                    static_cast<float>(level.engine.GetScreen().PixelHeight())};
  UiLayout layout;
  // Builds a layout of its own from the state the frame left behind, taking drawn objects alone,
  // so a hidden button does not appear in the result.
  layout.Build(level.world, screen, UiLayout::Objects::Drawn);
  for (const UiElement& element : layout.Elements()) {
    // The layout covers the whole world, so elements outside the menu, such as the pause button,
    // are passed over.
    if (!testing::DescendsFrom(*element.object, *menu)) continue;
    const Text* text = element.object->GetComponent<Text>();
    drawn.push_back({element.object, element.rect, text ? text->text : ""});
  }
  return drawn;
}

struct FirstFrameCase {
  const char* name;
  const char* language;
  AdService::Mode ads;
  bool offered;
};

class GameOverMenuFirstFrameTest : public ::testing::TestWithParam<FirstFrameCase> {};

// The menu is still once open (time stands still), so the first frame that draws it must
// show it as every later one does: the figures in, the video button in or out, the blocks
// stacked around it.
TEST_P(GameOverMenuFirstFrameTest, TheFirstFrameThatDrawsTheMenuShowsItAsItStays) {
  const FirstFrameCase& c = GetParam();
  MenuLevel menuLevel(c.ads, c.language);
  menuLevel.Variable("CurrentScore").SetIntegerValue(120);
  LevelWorld& level = menuLevel.level;
  level.gameManager->SetLoseData();
  std::vector<DrawnElement> first;
  // Lose is not used here because it runs one more frame after the menu appears, and the frame to
  // be examined would be gone. This loop stops at the first frame that draws anything of the menu.
  for (int frame = 0; frame < kFramesPerSecond && first.empty(); ++frame) {
    level.RunFrame();
    first = DrawnMenu(level);
  }
  ASSERT_FALSE(first.empty());

  level.RunFrame();
  EXPECT_EQ(first, DrawnMenu(level));
  const GameObject& video = MenuLevel::Find(*level.gameManager->GameOverMenuObject(), kVideoButton);
  // Counts by a projection onto the object pointer, so it asks whether the button itself was drawn
  // in that first frame, not whether it is active now.
  EXPECT_EQ(std::ranges::count(first, &video, &DrawnElement::object), c.offered ? 1 : 0);
  // Exactly one element may read 120, so neither a missing score nor the same figure in a second
  // place passes.
  EXPECT_EQ(std::ranges::count(first, std::string("120"), &DrawnElement::text), 1)
      << "the score is in";
}

INSTANTIATE_TEST_SUITE_P(
    Videos, GameOverMenuFirstFrameTest,
    ::testing::Values(FirstFrameCase{"VideoOfferedEnglish", "English", AdService::Mode::Skip, true},
                      FirstFrameCase{"VideoOfferedArabic", "Arabic", AdService::Mode::Skip, true},
                      FirstFrameCase{"NoVideoEnglish", "English", AdService::Mode::None, false},
                      FirstFrameCase{"NoVideoArabic", "Arabic", AdService::Mode::None, false}),
    CaseName());

TEST(GameOverMenuTest, ASkippedVideoLeavesTheButtonDisabledAndGrantsNothing) {
  MenuLevel menuLevel(AdService::Mode::Skip);
  GameObject& menu = menuLevel.Lose();
  Button& video = MenuLevel::ButtonOf(menu, kVideoButton);
  ASSERT_TRUE(video.Object().ActiveSelf());

  video.Click();
  menuLevel.level.RunFrames(3);

  EXPECT_TRUE(video.Object().ActiveSelf());
  EXPECT_FALSE(video.interactable);
  EXPECT_TRUE(menuLevel.level.gameManager->IsGameOver());
  // The menu has to be the same object as before the click, not a new one opened in its place.
  EXPECT_EQ(menuLevel.level.gameManager->GameOverMenuObject(), &menu);
  EXPECT_EQ(menuLevel.level.gameManager->ExtraLivesGranted(), 0);
}

TEST(GameOverMenuTest, AWatchedVideoGivesOneExtraLifeAndALaterLossOffersNoMore) {
  MenuLevel menuLevel(AdService::Mode::Complete);
  GameManager& manager = *menuLevel.level.gameManager;
  GameObject& first = menuLevel.Lose();
  MenuLevel::ButtonOf(first, kVideoButton).Click();
  menuLevel.level.RunFrame();

  ASSERT_FALSE(manager.IsGameOver());
  EXPECT_EQ(manager.GameOverMenuObject(), nullptr);
  EXPECT_TRUE(menuLevel.level.pauseMenu->ActiveSelf()) << "the level waits paused";
  EXPECT_EQ(manager.ExtraLivesGranted(), 1);

  // The extra life leaves the level paused, and Lose waits on game time, so play has to be resumed
  // before the second loss.
  manager.PauseGamePlay();
  GameObject& second = menuLevel.Lose();
  // Shows that a video is there to offer, so the hidden button can be put down to the extra life
  // already given.
  ASSERT_TRUE(menuLevel.level.services.GetAds().IsRewardedVideoReady());
  EXPECT_FALSE(MenuLevel::Find(second, kVideoButton).ActiveSelf()) << "one extra life per level";
}

TEST(GameOverMenuTest, TheLastRequestWinsAStarsRequestThenAnExtraLifeGivesTheExtraLife) {
  MenuLevel menuLevel(AdService::Mode::Ready);
  menuLevel.Lose();
  std::vector<std::string> lines;
  Log::SetSink([&](Log::Level, std::string_view text) { lines.emplace_back(text); });

  // The argument tells what the reward is for: true asks for stars, false for an extra life. Both
  // requests are made with no frame between them, and the second has to replace the first without
  // a message in the log.
  AdsManager::Instance(menuLevel.level.world).OpenRewardVideo(true);
  AdsManager::Instance(menuLevel.level.world).OpenRewardVideo(false);
  menuLevel.level.RunFrames(static_cast<int>(AdService::kVideoSeconds * kFramesPerSecond) + 2);
  // The receiver refers to the local vector, so it is taken out before that vector goes out of
  // scope.
  Log::SetSink(nullptr);

  EXPECT_FALSE(menuLevel.level.gameManager->IsGameOver());
  EXPECT_EQ(menuLevel.level.gameManager->ExtraLivesGranted(), 1);
  // gtest builds the message only when the check fails, which is when there is at least one line,
  // so front() is not called on an empty vector.
  EXPECT_TRUE(lines.empty()) << lines.front();
}

// What the watched video was meant to pay for, and whether the level is still there to receive it.
// In either row the receiver is absent: stars with no shop open, or an extra life with the game
// manager gone.
struct DroppedCase {
  std::string name;
  bool requestingStars;
  bool levelOpen;
};

class AdsManagerDroppedRewardTest : public ::testing::TestWithParam<DroppedCase> {};

TEST_P(AdsManagerDroppedRewardTest, AWatchedVideoWithNoReceiverLogsOneLine) {
  MenuLevel menuLevel(AdService::Mode::Complete);
  menuLevel.Lose();
  if (!GetParam().levelOpen) {
    menuLevel.level.world.Destroy(menuLevel.level.gameManager->Object());
    // Lets the removal finish before the log is captured, so that nothing it writes is counted as
    // the one expected line.
    menuLevel.level.RunFrame();
  }
  std::vector<std::string> lines;
  Log::SetSink([&](Log::Level, std::string_view text) { lines.emplace_back(text); });

  AdsManager::Instance(menuLevel.level.world).OpenRewardVideo(GetParam().requestingStars);
  menuLevel.level.RunFrame();
  Log::SetSink(nullptr);

  EXPECT_EQ(lines.size(), 1u);
  // When the level is not open the manager has been destroyed, so it may be read only in the other
  // case.
  if (GetParam().levelOpen) {
    EXPECT_TRUE(menuLevel.level.gameManager->IsGameOver()) << "stars are no extra life";
  }
}

INSTANTIATE_TEST_SUITE_P(Receivers, AdsManagerDroppedRewardTest,
                         ::testing::Values(DroppedCase{"StarsWithNoShop", true, true},
                                           DroppedCase{"ExtraLifeWithNoLevel", false, false}),
                         CaseName());

// The button is the name of an object below Panel/Buttons, not a handler, so the test also covers
// how the template connects its buttons.
struct LeaveCase {
  std::string name;
  std::string button;
  std::string scene;
};

class GameOverMenuLeaveTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(GameOverMenuLeaveTest, LoadsItsSceneAtTimeScale0) {
  MenuLevel menuLevel(AdService::Mode::None);
  GameObject& menu = menuLevel.Lose();
  // Confirms that the menu froze the level, since the click has to ask for the scene without any
  // game time passing.
  ASSERT_EQ(menuLevel.level.TimeScale(), 0);

  MenuLevel::ButtonOf(menu, "Panel/Buttons/" + GetParam().button).Click();

  EXPECT_EQ(LoadingScreenManager::Instance(menuLevel.level.world).loadingOperation.SceneName(),
            GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameOverMenuLeaveTest,
                         ::testing::Values(LeaveCase{"Replay", "Replay Button", "Level"},
                                           LeaveCase{"Shop", "Shop Button", "Shop"},
                                           LeaveCase{"MainMenu", "Main Menu Button", "MainMenu"}),
                         CaseName());

// The store address as the menu's template ships it (nullptr) or as a release sets it, and
// the one log line a press of the rate button writes; nothing else shows.
struct RateCase {
  const char* name;
  const char* language;
  const char* address;
  Log::Level level;
  const char* line;
};

class GameOverMenuRateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(GameOverMenuRateTest, TheRateButtonOpensTheStoreAddressOrNothingAndWritesOneLogLine) {
  const RateCase& c = GetParam();
  MenuLevel menuLevel(AdService::Mode::None, c.language);
  GameObject& menu = menuLevel.Lose();
  // A reference into the controller of the open menu, so the assignment below takes effect there
  // and the press that follows uses the new address.
  std::string& address = menu.GetComponent<GameOverMenuController>()->androidStoreUrl;
  if (c.address) {
    address = c.address;
  } else {
    EXPECT_EQ(address, "") << "this build has no store page";
  }
  const std::size_t children = menu.ChildCount();
  // Started once the menu is open, so what was logged while the level was set up does not count
  // towards the single line.
  LogCapture log;

  MenuLevel::ButtonOf(menu, "Panel/Buttons/Rate Button").Click();
  menuLevel.level.RunFrame();

  // Stops the test if the count is wrong, as the next checks index the first line.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, c.level);
  EXPECT_EQ(log.Lines()[0].text, c.line);
  EXPECT_EQ(menu.ChildCount(), children) << "nothing is laid over the menu";
  EXPECT_TRUE(MenuLevel::Find(menu, "Panel/Buttons/Rate Button").ActiveInHierarchy());
  EXPECT_EQ(LoadingScreenManager::Instance(menuLevel.level.world).loadingOperation.SceneName(), "");
}

// An empty address and one with another scheme are both refused with an Error line, each with its
// own reason. An accepted address gives an Info line instead, because a headless run opens no
// page. The empty case is tried in both languages, as each menu template carries its own address.
INSTANTIATE_TEST_SUITE_P(
    Addresses, GameOverMenuRateTest,
    ::testing::Values(
        RateCase{"EnglishMenuAsShipped", "English", nullptr, Log::Level::Error,
                 "not opening a web address: the address is empty"},
        RateCase{"ArabicMenuAsShipped", "Arabic", nullptr, Log::Level::Error,
                 "not opening a web address: the address is empty"},
        RateCase{"ARefusedAddress", "English", "ftp://x.org/meteors", Log::Level::Error,
                 "not opening a web address: only http:// and https:// addresses are opened"},
        RateCase{"AStorePage", "English", "https://x.org/store", Log::Level::Info,
                 "headless run: not opening the web address https://x.org/store"}),
    CaseName());

}  // namespace
}  // namespace meteors
