/*
 * Opens the Credits scene and checks its ways out and how it shows the privacy policy. A headless
 * run only logs the page's address, while a windowed run whose browser opener fails has to show
 * the policy inside the game. Opener failures may arrive later, so those tests pump the services
 * and run frames until the panel exists. Loading() gives the name of the scene being loaded, and
 * an empty name means the screen has stayed.
 */
#include "screens/credits_screen_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/log_capture.h"
#include "platform/base/web_address.h"
#include "platform/ui/text.h"
#include "screens/screens_world.h"
#include "support/case_name.h"

namespace meteors {
namespace {

// A limit and not a fixed delay: the wait ends as soon as the policy shows.
constexpr auto kLongestOpener = std::chrono::seconds(5);
constexpr std::string_view kPolicy = "Canvas/PrivacyPage/Panel/Policy";

class CreditsScreenTest : public ::testing::Test {
 protected:
  // The scene has to be open before its manager can be looked up, so the pointer is filled in here
  // and not where it is declared.
  CreditsScreenTest() {
    world.Open("Credits");
    credits = world.engine.GetWorld().FindFirstComponent<CreditsScreenManager>();
  }

  testing::ScreensWorld world;
  CreditsScreenManager* credits = nullptr;
};

TEST_F(CreditsScreenTest, TheCanvasIsRegisteredWhenTheScreenIsCreated) {
  ASSERT_NE(credits, nullptr);
  EXPECT_EQ(world.Loader().currentSceneCanvas, credits->creditsCanvas);
}

TEST_F(CreditsScreenTest, TheBackButtonGoesToTheTitleScreen) {
  world.Tap("Canvas/Back Button");

  EXPECT_EQ(world.Loading(), "MainMenu");
}

TEST_F(CreditsScreenTest, TheBackKeyGoesToTheTitleScreen) {
  world.PressBack();

  EXPECT_EQ(world.Loading(), "MainMenu");
}

// A headless run's browser is the log.
TEST_F(CreditsScreenTest, ThePrivacyButtonHandsTheBrowserThePageAmongTheAssets) {
  // Capturing starts once the screen is open, so the single line expected below comes from the
  // tap.
  LogCapture log;
  world.Tap("Canvas/Privacy Button");

  // The canonical path has no links or ".." parts left, and canonical throws if the file does not
  // exist, so a page lost from the assets fails here.
  const std::string page = WebAddress::OfFile(std::filesystem::canonical(
      std::filesystem::path(METEORS_ASSETS_DIR) / "web/privacy_policy.html"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "headless run: not opening the web address " + page);
  EXPECT_FALSE(credits->privacyPanel) << "a browser shows it";
  EXPECT_EQ(world.Loading(), "");
}

// A window's services whose browser opener is `opener`.
PlatformServices::Setup WithOpener(std::vector<std::string> opener) {
  PlatformServices::Setup setup = testing::TestServicesSetup();
  // A headless run would only log the address; this makes the services use the opener.
  setup.headless = false;
  setup.browserOpener = std::move(opener);
  return setup;
}

struct NoBrowserCase {
  const char* name;
  std::vector<std::string> opener;
};

// A window with no browser to open the page: the opener cannot start, or fails.
class CreditsWithoutBrowserTest : public ::testing::TestWithParam<NoBrowserCase> {
 protected:
  CreditsWithoutBrowserTest() {
    world.Open("Credits");
    credits = world.engine.GetWorld().FindFirstComponent<CreditsScreenManager>();
  }

  // Taps the privacy control and runs frames, the services' events first as in the game,
  // until the policy shows in the game.
  void ShowPolicy() {
    world.Tap("Canvas/Privacy Button");
    const auto until = std::chrono::steady_clock::now() + kLongestOpener;
    // The panel may appear some frames after the tap, so this polls every 5 ms and gives up at the
    // deadline instead of hanging.
    while (!credits->privacyPanel && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      world.services.Pump();
      world.RunFrame();
    }
    ASSERT_TRUE(credits->privacyPanel);
  }

  // The test parameter is set before the fixture is constructed, so a member initializer can read
  // it.
  testing::ScreensWorld world{Localization::kEnglish, WithOpener(GetParam().opener)};
  CreditsScreenManager* credits = nullptr;
};

TEST_P(CreditsWithoutBrowserTest, ThePolicyShowsInTheGame) {
  ShowPolicy();

  const std::string& policy = world.Find(kPolicy).GetComponent<Text>()->GetText();
  EXPECT_NE(policy.find("collects nothing and sends nothing over the network"), std::string::npos)
      << policy;
  EXPECT_EQ(world.Loading(), "");
}

TEST_P(CreditsWithoutBrowserTest, ThePoliciesCloseControlClosesItAndTheScreenStays) {
  ShowPolicy();

  world.Tap("Canvas/PrivacyPage/Panel/Close Button");

  // The panel reference has to turn false on closing, and no scene may start loading with it.
  EXPECT_FALSE(credits->privacyPanel);
  EXPECT_EQ(world.Loading(), "");
}

TEST_P(CreditsWithoutBrowserTest, TheBackKeyGoesToTheTitleScreenWhileThePolicyShows) {
  ShowPolicy();

  // The key leaves the screen at once; it does not close the policy first.
  world.PressBack();

  EXPECT_EQ(world.Loading(), "MainMenu");
}

// The first opener names a program that does not exist, so it cannot start. The second is the
// standard "false" command, which starts and exits with a failure.
INSTANTIATE_TEST_SUITE_P(Openers, CreditsWithoutBrowserTest,
                         ::testing::Values(NoBrowserCase{"OpenerMissing",
                                                         {"meteors-no-such-opener"}},
                                           NoBrowserCase{"OpenerFails", {"false"}}),
                         CaseName());

TEST(ArabicCreditsScreenTest, ThePolicyShownInTheGameIsInArabic) {
  testing::ScreensWorld world{Localization::kArabic, WithOpener({"meteors-no-such-opener"})};
  world.Open("Credits");

  // There is no waiting loop here: with an opener that cannot start, the policy has to be there by
  // the time the tap returns.
  world.Tap("Canvas/Privacy Button");

  const std::string& policy = world.Find(kPolicy).GetComponent<Text>()->GetText();
  EXPECT_NE(policy.find("لا تجمع"), std::string::npos) << policy;
}

}  // namespace
}  // namespace meteors
