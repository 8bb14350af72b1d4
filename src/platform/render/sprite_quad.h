#pragma once

#include "platform/math/vec2.h"

namespace meteors {

struct CameraView;
class SpriteRenderer;

// Where a sprite lands on the screen, in the window's pixel space (origin top-left, y
// down, as SDL draws): centre, size, clockwise angle in degrees and mirroring.
struct SpriteQuad {
  Vec2 center;
  Vec2 size;
  float clockwiseDegrees = 0;
  bool flipHorizontal = false;
  bool flipVertical = false;

  // `pictureSize` is the SVG's viewBox size in its own pixels.
  static SpriteQuad Place(const SpriteRenderer& renderer, Vec2 pictureSize, const CameraView& view);
};

}  // namespace meteors
