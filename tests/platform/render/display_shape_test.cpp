/*
 * Checks when a game with a 540x960 window should take the whole display instead: when the display
 * is taller than it is wide, or narrower than the window.
 */
#include "platform/render/display_shape.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace meteors {
namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

struct ShapeCase {
  const char* name;
  DisplayShape display;
  bool fullscreen;
};

class DisplayShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(DisplayShapeTest, PhonesGetTheWholeScreenAndDesktopsTheWindow) {
  EXPECT_EQ(GetParam().display.WantsFullscreen(kWindowWidth, kWindowHeight), GetParam().fullscreen);
}

// A display that is merely shorter than the window, such as 1366x768, keeps the window. The square
// and the 540-wide display sit on the limits: equal sides are not portrait, and equal width is not
// narrower.
INSTANTIATE_TEST_SUITE_P(
    Displays, DisplayShapeTest,
    ::testing::Values(ShapeCase{"FullHdMonitor", {1920, 1080}, false},
                      ShapeCase{"LaptopShorterThanTheWindow", {1366, 768}, false},
                      ShapeCase{"SquareDisplay", {1024, 1024}, false},
                      ShapeCase{"PhoneInPixels", {720, 1440}, true},
                      ShapeCase{"PhoneScaledTwice", {360, 720}, true},
                      ShapeCase{"PortraitMonitor", {1080, 1920}, true},
                      ShapeCase{"SmallLandscapeScreen", {480, 320}, true},
                      ShapeCase{"AsWideAsTheWindowButShorter", {540, 400}, false}),
    CaseName());

}  // namespace
}  // namespace meteors
