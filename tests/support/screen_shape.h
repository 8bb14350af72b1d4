#pragma once

namespace meteors::testing {

// A screen size in pixels, under a name for test lists.
struct ScreenShape {
  const char* name;
  int width;
  int height;
};

// The screens the game is made for: phones upright, small and large, and landscape displays.
inline constexpr ScreenShape kSupportedShapes[] = {
    {"Portrait540x960", 540, 960},  {"Small320x480", 320, 480},
    {"Large1080x1920", 1080, 1920}, {"Landscape1280x720", 1280, 720},
    {"Landscape960x540", 960, 540},
};

}  // namespace meteors::testing
