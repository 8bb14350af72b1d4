#pragma once

namespace meteors {

// The screen the game is shown on, in pixels: the window's drawable area, or a virtual
// portrait screen when there is no window (headless runs and tests), so that viewport
// conversions and pixel thresholds always have a size. Each engine has one; the static
// accessors read the running engine's.
class Screen {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  static int Width();
  static int Height();
  // Sizes below one pixel are raised to one: conversions divide by the size.
  static void SetSize(int width, int height);

  int PixelWidth() const { return width_; }
  int PixelHeight() const { return height_; }
  void Resize(int width, int height);

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
};

}  // namespace meteors
