/*
 * Maps points between the world and the screen by way of viewport fractions, with each direction
 * undoing the other.
 */
#include "platform/render/camera_view.h"

namespace meteors {

Vec3 CameraView::ViewportToWorldPoint(Vec3 viewport) const {
  // At size 5 on a 200 x 100 screen HalfWidth() is 10, so viewport x 0.75 lands 5 units right of
  // the camera.
  return {position.x + (viewport.x - 0.5f) * 2 * HalfWidth(),
          position.y + (viewport.y - 0.5f) * 2 * orthographicSize, position.z + viewport.z};
}

Vec3 CameraView::WorldToViewportPoint(Vec3 world) const {
  return {(world.x - position.x) / (2 * HalfWidth()) + 0.5f,
          (world.y - position.y) / (2 * orthographicSize) + 0.5f, world.z - position.z};
}

Vec3 CameraView::ScreenToWorldPoint(Vec3 screen) const {
  return ViewportToWorldPoint({screen.x / screenWidth, screen.y / screenHeight, screen.z});
}

Vec3 CameraView::WorldToScreenPoint(Vec3 world) const {
  const Vec3 viewport = WorldToViewportPoint(world);
  return {viewport.x * screenWidth, viewport.y * screenHeight, viewport.z};
}

}  // namespace meteors
