/*
 * OnStart measures the main camera's visible half extents, takes a percentage of each, adds the
 * fixed offset and lets the direction flags choose the side of the centre lines. The result
 * replaces the object's position once; later camera changes do not move it.
 */
#include "screens/relative_position.h"

#include <cmath>

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"

namespace meteors {

namespace {

const TypeRegistration<RelativePosition> registration;

constexpr Vec3 kViewportTopRight{1, 1, 0};
constexpr float kPercent = 100;

float Sign(bool positive) { return positive ? 1.0f : -1.0f; }

}  // namespace

void RelativePosition::Describe(TypeBuilder<RelativePosition>& type) {
  type.Field<&RelativePosition::distancePercX>("distancePercX")
      .Within(-DataLimits::kWorldExtent, DataLimits::kWorldExtent)
      .Field<&RelativePosition::distancePercY>("distancePercY")
      .Within(-DataLimits::kWorldExtent, DataLimits::kWorldExtent)
      .Field<&RelativePosition::fixedOffX>("fixedOffX")
      .Within(-DataLimits::kWorldExtent, DataLimits::kWorldExtent)
      .Field<&RelativePosition::fixedOffY>("fixedOffY")
      .Within(-DataLimits::kWorldExtent, DataLimits::kWorldExtent)
      .Field<&RelativePosition::directionUp>("directionUp")
      .Field<&RelativePosition::directionRight>("directionRight");
}

void RelativePosition::OnStart() {
  const CameraView view = Camera::MainView(GetWorld());
  // With the camera centred on x = 0 this is half the visible width.
  const float halfWidth = std::abs(view.ViewportToWorldPoint(kViewportTopRight).x);
  // An orthographic size is already half the visible height, so y needs no viewport conversion.
  const float halfHeight = view.orthographicSize;
  // The sign covers the offset too: a half-width of 5, 80 percent and an offset of -0.5 give 4 -
  // 0.5 = 3.5, or -3.5 when directionRight is false. A negative offset therefore pulls towards the
  // centre on either side.
  const float x = Sign(directionRight) * (fixedOffX + halfWidth * distancePercX / kPercent);
  const float y = Sign(directionUp) * (fixedOffY + halfHeight * distancePercY / kPercent);
  GetTransform().SetPosition({x, y, 0});
}

}  // namespace meteors
