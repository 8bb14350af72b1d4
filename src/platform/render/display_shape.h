#pragma once

namespace meteors {

// The shape of the display a window opens on, in the units of its bounds, and what it asks
// of the game's portrait window. A phone has a portrait display (held upright, as a phone
// shell reports it) or one smaller than the window on both sides; such a display gets the
// whole screen, any other the window. Touch devices do not decide: laptops have touch
// screens too, and SDL cannot tell whether a mouse is there.
struct DisplayShape {
  int width = 0;
  int height = 0;

  bool WantsFullscreen(int windowWidth, int windowHeight) const;
};

}  // namespace meteors
