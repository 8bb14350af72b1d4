#pragma once

namespace meteors {

// The screen the game is shown on, in pixels: the window's drawable area, or a virtual
// portrait screen when there is no window (headless runs and tests), so that viewport
// conversions and pixel thresholds always have a size. Each engine has one, which the
// components of its world reach through their world.
class Screen {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  int PixelWidth() const { return width_; }
  int PixelHeight() const { return height_; }
  // Sizes below one pixel are raised to one: conversions divide by the size.
  void Resize(int width, int height);

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
};

}  // namespace meteors
