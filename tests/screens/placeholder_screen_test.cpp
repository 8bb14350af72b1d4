/*
 * Opens the scene named by the test parameter, checks that its screen has handed its canvas to the
 * loading screen manager, then taps the back button and checks that a load of MainMenu is under
 * way.
 */
#include "screens/placeholder_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/screens_world.h"
#include "support/case_name.h"

namespace meteors {
namespace {

class PlaceholderScreenTest : public ::testing::TestWithParam<std::string> {
 protected:
  // GetParam() is already valid in the constructor, and Open also runs one frame, so the screen's
  // first-frame work is done before the test body starts.
  PlaceholderScreenTest() { world.Open(GetParam()); }

  testing::ScreensWorld world;
};

TEST_P(PlaceholderScreenTest, RegistersItsCanvasAndLeadsBackToTheTitleScreen) {
  auto* screen = world.engine.GetWorld().FindFirstComponent<PlaceholderScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(world.Loader().currentSceneCanvas, screen->screenCanvas);

  world.Tap("Canvas/Back Button");

  EXPECT_EQ(world.Loading(), "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(ScreensStillToCome, PlaceholderScreenTest, ::testing::Values("Tutorial"),
                         CaseName());

}  // namespace
}  // namespace meteors
