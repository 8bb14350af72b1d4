#pragma once

#include <cstdint>
#include <map>

#include "platform/math/vec2.h"

union SDL_Event;

namespace meteors {

class Input;

// Turns SDL's events into input reports:
//  - the left mouse button is one finger, id 0: pressed, moved while pressed, released;
//  - touch-screen fingers get the lowest free id from 1 up;
//  - Escape and the phone's back button (AC_BACK) are the back key;
//  - losing the window's focus cancels every finger that is down.
// Mouse events that SDL makes up from touches, and touches it makes up from the mouse, are
// left out, so that one finger is never reported twice; the wheel is no input.
class SdlInputEvents {
 public:
  // The window's drawable size in pixels and pixels per window coordinate; mouse events
  // come in window coordinates, finger events in fractions of the window.
  void SetWindowMetrics(Vec2 pixelSize, Vec2 pixelsPerPoint);

  // True when the event was input.
  bool Handle(const SDL_Event& event, Input& input);

  static constexpr int kMouseFinger = 0;

 private:
  int FingerFor(std::int64_t sdlFinger);

  Vec2 pixelSize_{1, 1};
  Vec2 pixelsPerPoint_{1, 1};
  std::map<std::int64_t, int> fingers_;
};

}  // namespace meteors
