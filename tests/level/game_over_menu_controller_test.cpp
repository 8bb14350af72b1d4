#include "level/game_over_menu_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/integer_variable.h"
#include "level/game_manager.h"
#include "level/level_world.h"
#include "level/score_manager.h"
#include "pickups/stars_manager.h"
#include "platform/data/asset_library.h"
#include "platform/services/log.h"
#include "platform/ui/text.h"
#include "progress/ads_manager.h"
#include "progress/game_information.h"
#include "screens/loading_screen_manager.h"
#include "support/case_name.h"
#include "support/object_at_path.h"

namespace meteors {
namespace {

using testing::LevelWorld;

constexpr int kFramesPerSecond = 60;
constexpr std::string_view kVideoButton = "Panel/Watch Video Button";

// The level's game manager showing the game's own menu templates, in the stored language,
// over the ad service in the given mode, with the shared figures as a level leaves them.
class MenuLevel {
 public:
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
    AdsManager::Instance();
    level.RunFrame();
  }

  IntegerVariable& Variable(std::string_view name) {
    return static_cast<IntegerVariable&>(library.GetAsset(name));
  }

  // The ground base is hit; returns the menu once it has had its first frame.
  GameObject& Lose() {
    level.gameManager->SetLoseData();
    for (int frame = 0; frame < kFramesPerSecond && !level.gameManager->GameOverMenuObject();
         ++frame) {
      level.RunFrame();
    }
    level.RunFrame();
    GameObject* menu = level.gameManager->GameOverMenuObject();
    EXPECT_NE(menu, nullptr);
    return *menu;
  }

  static GameObject& Find(GameObject& root, std::string_view path) {
    return testing::ObjectAtPath(root, path);
  }
  static std::string TextOf(GameObject& menu, std::string_view path) {
    return Find(menu, path).GetComponent<Text>()->text;
  }
  static Button& ButtonOf(GameObject& menu, std::string_view path) {
    return *Find(menu, path).GetComponent<Button>();
  }

  AssetLibrary library{METEORS_ASSETS_DIR};
  LevelWorld level;
  StarsManager* stars = nullptr;
};

class GameOverMenuLanguageTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GameOverMenuLanguageTest, ShowsTheFiguresOfTheLevelAsTheMenuOpens) {
  MenuLevel menuLevel(AdService::Mode::None, GetParam());
  menuLevel.Variable("CurrentScore").SetIntegerValue(120);
  menuLevel.Variable("HighScore").SetIntegerValue(300);
  menuLevel.Variable("CurrentWave").SetIntegerValue(4);
  menuLevel.Variable("TotalStars").SetIntegerValue(40);
  menuLevel.stars->levelCollectedStars = 3;

  GameObject& menu = menuLevel.Lose();
  menuLevel.Variable("CurrentScore").SetIntegerValue(999);
  menuLevel.level.RunFrame();

  EXPECT_EQ(MenuLevel::TextOf(menu, "Panel/Score Row/Current Score"), "120")
      << "read once, when the menu opens";
  EXPECT_EQ(MenuLevel::TextOf(menu, "Panel/Best Row/High Score"), "300");
  EXPECT_EQ(MenuLevel::TextOf(menu, "Panel/Wave Row/Current Wave"), "4");
  EXPECT_EQ(MenuLevel::TextOf(menu, "Panel/Stars Row/Total Stars"), "3")
      << "the level's stars, not the balance";
}

INSTANTIATE_TEST_SUITE_P(Languages, GameOverMenuLanguageTest,
                         ::testing::Values("English", "Arabic"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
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

  EXPECT_EQ(MenuLevel::Find(menu, "Panel/New Best").ActiveInHierarchy(), c.shown);
  EXPECT_EQ(score->IsNewBest(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, GameOverMenuNewBestTest,
    ::testing::Values(NewBestCase{"EqualToTheBestIsNotNew", 500, 500, "English", false},
                      NewBestCase{"OnePointPastTheBestIsNew", 500, 501, "English", true},
                      NewBestCase{"BelowTheBestIsNotNew", 500, 120, "Arabic", false},
                      NewBestCase{"AFirstEverScoreIsNew", 0, 10, "Arabic", true},
                      NewBestCase{"NothingScoredOnAFirstStartIsNotNew", 0, 0, "English", false}),
    CaseName());

TEST(GameOverMenuTest, WithNoVideoReadyTheButtonStaysHiddenForTheWholeMenu) {
  MenuLevel menuLevel(AdService::Mode::Timed);
  GameObject& menu = menuLevel.Lose();
  ASSERT_FALSE(menuLevel.level.services.GetAds().IsRewardedVideoReady());
  EXPECT_FALSE(MenuLevel::Find(menu, kVideoButton).ActiveSelf());

  menuLevel.level.RunFrames(static_cast<int>(AdService::kLoadSeconds * kFramesPerSecond) + 2);

  ASSERT_TRUE(menuLevel.level.services.GetAds().IsRewardedVideoReady());
  EXPECT_FALSE(MenuLevel::Find(menu, kVideoButton).ActiveSelf());
}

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

  manager.PauseGamePlay();
  GameObject& second = menuLevel.Lose();
  ASSERT_TRUE(menuLevel.level.services.GetAds().IsRewardedVideoReady());
  EXPECT_FALSE(MenuLevel::Find(second, kVideoButton).ActiveSelf()) << "one extra life per level";
}

TEST(GameOverMenuTest, TheLastRequestWinsAStarsRequestThenAnExtraLifeGivesTheExtraLife) {
  MenuLevel menuLevel(AdService::Mode::Ready);
  menuLevel.Lose();
  std::vector<std::string> lines;
  Log::SetSink([&](Log::Level, std::string_view text) { lines.emplace_back(text); });

  AdsManager::Instance().OpenRewardVideo(true);
  AdsManager::Instance().OpenRewardVideo(false);
  menuLevel.level.RunFrames(static_cast<int>(AdService::kVideoSeconds * kFramesPerSecond) + 2);
  Log::SetSink(nullptr);

  EXPECT_FALSE(menuLevel.level.gameManager->IsGameOver());
  EXPECT_EQ(menuLevel.level.gameManager->ExtraLivesGranted(), 1);
  EXPECT_TRUE(lines.empty()) << lines.front();
}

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
    menuLevel.level.RunFrame();
  }
  std::vector<std::string> lines;
  Log::SetSink([&](Log::Level, std::string_view text) { lines.emplace_back(text); });

  AdsManager::Instance().OpenRewardVideo(GetParam().requestingStars);
  menuLevel.level.RunFrame();
  Log::SetSink(nullptr);

  EXPECT_EQ(lines.size(), 1u);
  if (GetParam().levelOpen) {
    EXPECT_TRUE(menuLevel.level.gameManager->IsGameOver()) << "stars are no extra life";
  }
}

INSTANTIATE_TEST_SUITE_P(Receivers, AdsManagerDroppedRewardTest,
                         ::testing::Values(DroppedCase{"StarsWithNoShop", true, true},
                                           DroppedCase{"ExtraLifeWithNoLevel", false, false}),
                         CaseName());

struct LeaveCase {
  std::string name;
  std::string button;
  std::string scene;
};

class GameOverMenuLeaveTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(GameOverMenuLeaveTest, LoadsItsSceneAtTimeScale0) {
  MenuLevel menuLevel(AdService::Mode::None);
  GameObject& menu = menuLevel.Lose();
  ASSERT_EQ(menuLevel.level.TimeScale(), 0);

  MenuLevel::ButtonOf(menu, "Panel/" + GetParam().button).Click();

  EXPECT_EQ(LoadingScreenManager::Instance().loadingOperation.SceneName(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameOverMenuLeaveTest,
                         ::testing::Values(LeaveCase{"Replay", "Replay Button", "Level"},
                                           LeaveCase{"Shop", "Shop Button", "Shop"},
                                           LeaveCase{"MainMenu", "Main Menu Button", "MainMenu"}),
                         CaseName());

TEST(GameOverMenuTest, TheRateButtonOpensTheStorePage) {
  MenuLevel menuLevel(AdService::Mode::None);
  GameObject& menu = menuLevel.Lose();
  const std::string& address = menu.GetComponent<GameOverMenuController>()->androidStoreUrl;
  std::vector<std::string> lines;
  Log::SetSink([&](Log::Level, std::string_view text) { lines.emplace_back(text); });

  MenuLevel::ButtonOf(menu, "Panel/Rate Button").Click();
  Log::SetSink(nullptr);

  ASSERT_FALSE(address.empty());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(address), std::string::npos) << lines[0];
  EXPECT_EQ(LoadingScreenManager::Instance().loadingOperation.SceneName(), "");
}

struct UnopenedAddressCase {
  const char* name;
  const char* address;
  bool shown;
};

class GameOverMenuRateTest : public ::testing::TestWithParam<UnopenedAddressCase> {};

TEST_P(GameOverMenuRateTest, AnAddressThatCannotBeOpenedIsShownToThePlayer) {
  const UnopenedAddressCase& c = GetParam();
  MenuLevel menuLevel(AdService::Mode::None);
  GameObject& menu = menuLevel.Lose();
  menu.GetComponent<GameOverMenuController>()->androidStoreUrl = c.address;

  MenuLevel::ButtonOf(menu, "Panel/Rate Button").Click();
  menuLevel.level.RunFrame();

  GameObject* notice = menu.FindChild("AddressNotice");
  ASSERT_EQ(notice != nullptr, c.shown);
  if (!notice) return;
  EXPECT_EQ(notice->SiblingIndex(), menu.ChildCount() - 1) << "over the whole menu";
  EXPECT_EQ(MenuLevel::TextOf(*notice, "Panel/Address"), c.address);

  MenuLevel::ButtonOf(*notice, "Panel/Close Button").Click();
  menuLevel.level.RunFrame();
  EXPECT_EQ(menu.FindChild("AddressNotice"), nullptr);
  EXPECT_TRUE(MenuLevel::Find(menu, "Panel/Rate Button").ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Addresses, GameOverMenuRateTest,
                         ::testing::Values(UnopenedAddressCase{"AnOpenedAddressShowsNothing",
                                                               "https://example.com/meteors/store",
                                                               false},
                                           UnopenedAddressCase{"ARefusedAddressIsShown",
                                                               "ftp://example.com/meteors", true}),
                         CaseName());

}  // namespace
}  // namespace meteors
