#pragma once

#include "platform/math/vec2.h"

namespace meteors {

// An axis-aligned rectangle of the UI: (x, y) is its bottom-left corner, y up, the same
// sense as touch positions.
struct UiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float Right() const { return x + width; }
  float Top() const { return y + height; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  // Edges included on the bottom-left, excluded on the top-right, so a point on the
  // border between two neighbours belongs to one of them.
  bool Contains(Vec2 point) const {
    return point.x >= x && point.x < Right() && point.y >= y && point.y < Top();
  }
  bool operator==(const UiRect&) const = default;
};

}  // namespace meteors
