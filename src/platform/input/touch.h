#pragma once

#include "platform/math/vec2.h"

namespace meteors {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in one frame. Positions are screen pixels with the origin at the bottom-left
// and y up, the same sense as world y.
struct Touch {
  int fingerId = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace meteors
