/*
 * OnStart turns two corners of the main camera's viewport into world coordinates and keeps them as
 * four limits. OnFrame compares the object's position with the limits of the enabled sides and
 * hands the object to the pool once one is passed. The limits start at 0, so OnStart has to run
 * before the first OnFrame.
 */
#include "screens/destroy_out_of_screen.h"

#include "core/game_pool_object_utility.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"

namespace meteors {

namespace {

const TypeRegistration<DestroyOutOfScreen> registration;

// Viewport coordinates run from 0 to 1 on both axes, so these two corners bound the whole view.
constexpr Vec3 kViewportBottomLeft{0, 0, 0};
constexpr Vec3 kViewportTopRight{1, 1, 0};

}  // namespace

void DestroyOutOfScreen::Describe(TypeBuilder<DestroyOutOfScreen>& type) {
  type.Field<&DestroyOutOfScreen::yPos>("yPos")
      .Field<&DestroyOutOfScreen::yNeg>("yNeg")
      .Field<&DestroyOutOfScreen::xPos>("xPos")
      .Field<&DestroyOutOfScreen::xNeg>("xNeg")
      .Field<&DestroyOutOfScreen::offsetX>("offsetX")
      .Within(-DataLimits::kWorldExtent, DataLimits::kWorldExtent)
      .Field<&DestroyOutOfScreen::offsetY>("offsetY")
      .Within(-DataLimits::kWorldExtent, DataLimits::kWorldExtent);
}

void DestroyOutOfScreen::OnStart() {
  const CameraView view = Camera::MainView(GetWorld());
  const Vec3 topRight = view.ViewportToWorldPoint(kViewportTopRight);
  const Vec3 bottomLeft = view.ViewportToWorldPoint(kViewportBottomLeft);
  maxX = topRight.x;
  maxY = topRight.y;
  minX = bottomLeft.x;
  minY = bottomLeft.y;
}

void DestroyOutOfScreen::OnFrame() {
  const Vec3 position = GetTransform().Position();
  // Each test that holds removes the object again; the pool's front ignores a second
  // removal of an object already put away or destroyed.
  if (xPos && position.x - offsetX > maxX) GamePoolObjectUtility::Destroy(Object());
  // With minX = -5 and offsetX = 1, an object at x = -6 stays and one at -6.1 goes. A negative
  // offset removes it before it reaches the edge.
  if (xNeg && position.x + offsetX < minX) GamePoolObjectUtility::Destroy(Object());
  if (yPos && position.y - offsetY > maxY) GamePoolObjectUtility::Destroy(Object());
  if (yNeg && position.y + offsetY < minY) GamePoolObjectUtility::Destroy(Object());
}

}  // namespace meteors
