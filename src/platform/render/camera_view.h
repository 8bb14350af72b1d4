#pragma once

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace meteors {

// What an orthographic camera sees on a screen: the camera's position, half the visible
// height in world units, and the screen's size in pixels. The visible width follows the
// screen's aspect ratio. The view is never rotated.
//
// Points: viewport (0, 0) is the bottom-left corner and (1, 1) the top-right; screen
// points are pixels with the origin at the bottom-left and y up. A point's z passes
// through as a depth: world z = camera z + z, and back.
struct CameraView {
  static constexpr float kDefaultOrthographicSize = 5;

  Vec3 position;
  float orthographicSize = kDefaultOrthographicSize;
  int screenWidth = 1;
  int screenHeight = 1;

  float Aspect() const { return static_cast<float>(screenWidth) / screenHeight; }
  float HalfWidth() const { return orthographicSize * Aspect(); }
  // Screen pixels per world unit (the same along both axes).
  float PixelsPerUnit() const { return screenHeight / (2 * orthographicSize); }

  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace meteors
