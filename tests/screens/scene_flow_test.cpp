/*
 * Walks from the title screen to the credits and back by tapping buttons and running frames until
 * each load has ended. The loader seen at the start must still be the one in charge afterwards,
 * and it must be able to show its loading screen on the canvas of the newly loaded title scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/canvas.h"
#include "screens/screens_world.h"

namespace meteors {
namespace {

// Bounds the waiting loops: a load that never ends fails the scene name check after 12 frames and
// does not hang the test.
constexpr int kEnoughFrames = 12;

// Title screen to credits and back, through whole loads of the game's scenes.
TEST(SceneFlowTest, BackOnTheTitleScreenTheFirstLoaderStaysInChargeAndStillShowsTheScreen) {
  testing::ScreensWorld world;
  world.Open("MainMenu");
  // Kept only to compare identities once a second title scene has been loaded.
  LoadingScreenManager* loader = &world.Loader();

  world.Tap("Canvas/Title Screen/Settings Button");
  world.Tap("Canvas/SettingsMenu/Panel/Credits Button");
  for (int i = 0; i < kEnoughFrames && world.Loading() != ""; ++i) world.RunFrame();
  ASSERT_EQ(world.engine.GetWorld().ActiveSceneName(), "Credits");

  world.Tap("Canvas/Back Button");
  for (int i = 0; i < kEnoughFrames && world.Loading() != ""; ++i) world.RunFrame();
  ASSERT_EQ(world.engine.GetWorld().ActiveSceneName(), "MainMenu");
  world.RunFrame();

  EXPECT_EQ(&world.Loader(), loader) << "the title scene's copy removed itself";
  world.Tap("Canvas/Title Screen/Tutorial Button");
  EXPECT_EQ(world.Loading(), "Tutorial");
  ASSERT_TRUE(loader->currentSceneCanvas);
  const GameObject& canvas = loader->currentSceneCanvas->Object();
  // Being the last child puts the loading screen after everything else on the canvas, and later
  // siblings lie over earlier ones.
  EXPECT_EQ(canvas.Child(canvas.ChildCount() - 1)->Name(), "LoadingScreen");
}

}  // namespace
}  // namespace meteors
