/*
 * Each frame moves the object by its velocity, wraps x and y separately within the main camera's
 * view widened by the margin, and then adds the spin. The bounds are worked out afresh every
 * frame, so camera changes are followed; without a main camera the object neither moves nor turns.
 */
#include "screens/sky_drift_controller.h"

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/render/camera.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {

const TypeRegistration<SkyDriftController> registration;

// Past `high` comes back at `low`, and the other way round.
float Wrap(float value, float low, float high) {
  // The overshoot is carried across: between -6 and 6, a value of 6.2 becomes -5.8. A value
  // exactly on a limit stays.
  if (value > high) return low + (value - high);
  if (value < low) return high - (low - value);
  return value;
}

}  // namespace

void SkyDriftController::Describe(TypeBuilder<SkyDriftController>& type) {
  type.Field<&SkyDriftController::velocity>("velocity")
      .Within(-DataLimits::kSpeed, DataLimits::kSpeed)
      .Field<&SkyDriftController::spinDegreesPerSecond>("spinDegreesPerSecond")
      .Within(-DataLimits::kDegrees, DataLimits::kDegrees)
      .Field<&SkyDriftController::margin>("margin")
      .Within(-DataLimits::kWorldExtent, DataLimits::kWorldExtent);
}

void SkyDriftController::OnFrame() {
  const Camera* camera = Camera::Main(GetWorld());
  if (!camera) return;
  const auto delta = static_cast<float>(GetClock().DeltaTime());
  Transform& transform = GetTransform();
  Vec3 at = transform.Position();
  at.x += velocity.x * delta;
  at.y += velocity.y * delta;
  const Vec3 low = camera->ViewportToWorldPoint({0, 0, 0});
  const Vec3 high = camera->ViewportToWorldPoint({1, 1, 0});
  // The jump shows on screen if the decoration reaches further from its position than the margin.
  at.x = Wrap(at.x, low.x - margin, high.x + margin);
  at.y = Wrap(at.y, low.y - margin, high.y + margin);
  transform.SetPosition(at);
  transform.SetRotation(transform.Rotation() + spinDegreesPerSecond * delta);
}

}  // namespace meteors
