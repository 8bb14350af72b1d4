#include "screens/credits_screen_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/ui/text.h"
#include "screens/screens_world.h"

namespace meteors {
namespace {

class CreditsScreenTest : public ::testing::Test {
 protected:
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

TEST_F(CreditsScreenTest, ThePrivacyButtonShowsTheGamesOwnPolicyAndOpensNoAddress) {
  std::vector<std::string> lines;
  Log::SetSink([&](Log::Level, std::string_view text) { lines.emplace_back(text); });
  world.Tap("Canvas/Privacy Button");
  Log::SetSink(nullptr);

  EXPECT_TRUE(lines.empty()) << "nothing is handed to a browser";
  const std::string& policy =
      world.Find("Canvas/PrivacyPage/Panel/Policy").GetComponent<Text>()->GetText();
  EXPECT_NE(policy.find("collects nothing and sends nothing over the network"), std::string::npos)
      << policy;
  EXPECT_EQ(world.Loading(), "");
}

TEST_F(CreditsScreenTest, ThePoliciesCloseControlAndTheBackKeyCloseItBeforeTheBackKeyLeaves) {
  for (bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "close control");
    world.Tap("Canvas/Privacy Button");
    if (byBackKey) {
      world.PressBack();
    } else {
      world.Tap("Canvas/PrivacyPage/Panel/Close Button");
    }
    EXPECT_FALSE(credits->privacyPanel);
    EXPECT_EQ(world.Loading(), "") << "the credits screen stays";
  }
  world.PressBack();
  EXPECT_EQ(world.Loading(), "MainMenu");
}

class ArabicCreditsScreenTest : public ::testing::Test {
 protected:
  testing::ScreensWorld world{Localization::kArabic};
};

TEST_F(ArabicCreditsScreenTest, ThePolicyIsInArabic) {
  world.Open("Credits");
  world.Tap("Canvas/Privacy Button");
  const std::string& policy =
      world.Find("Canvas/PrivacyPage/Panel/Policy").GetComponent<Text>()->GetText();
  EXPECT_NE(policy.find("لا تجمع"), std::string::npos) << policy;
}

}  // namespace
}  // namespace meteors
