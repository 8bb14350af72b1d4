#include "screens/credits_screen_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/log.h"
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

TEST_F(CreditsScreenTest, ThePrivacyButtonOpensThePrivacyPage) {
  ASSERT_NE(credits, nullptr);
  std::vector<std::string> lines;
  Log::SetSink([&](Log::Level, std::string_view text) { lines.emplace_back(text); });

  world.Tap("Canvas/Privacy Button");
  Log::SetSink(nullptr);

  ASSERT_FALSE(credits->privacyPolicyAddress.empty());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(credits->privacyPolicyAddress), std::string::npos) << lines[0];
  EXPECT_EQ(world.Loading(), "");
}

}  // namespace
}  // namespace meteors
