#include "platform/render/sprite_quad.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera_view.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"

namespace meteors {

SpriteQuad SpriteQuad::Place(const SpriteRenderer& renderer, Vec2 pictureSize,
                             const CameraView& view) {
  const Transform& transform = renderer.GetTransform();
  const Vec3 scale = transform.LossyScale();
  const Vec3 onScreen = view.WorldToScreenPoint(transform.Position());
  const float pixelsPerWorldUnit = view.PixelsPerUnit() / renderer.pixelsPerUnit;

  SpriteQuad quad;
  quad.center = {onScreen.x, view.screenHeight - onScreen.y};
  quad.size = {pictureSize.x * std::abs(scale.x) * pixelsPerWorldUnit,
               pictureSize.y * std::abs(scale.y) * pixelsPerWorldUnit};
  // World rotation is counter-clockwise with y up; on a y-down screen it turns clockwise.
  if (renderer.coverView && quad.size.x > 0 && quad.size.y > 0) {
    // Each half of the quad must reach the farther screen edge on its axis.
    const auto width = static_cast<float>(view.screenWidth);
    const auto height = static_cast<float>(view.screenHeight);
    const float across = 2 * std::max(quad.center.x, width - quad.center.x) / quad.size.x;
    const float down = 2 * std::max(quad.center.y, height - quad.center.y) / quad.size.y;
    const float grow = std::max({1.0f, across, down});
    quad.size = {quad.size.x * grow, quad.size.y * grow};
  }
  quad.clockwiseDegrees = -transform.Rotation();
  quad.flipHorizontal = renderer.flipX != (scale.x < 0);
  quad.flipVertical = scale.y < 0;
  return quad;
}

}  // namespace meteors
