/*
 * Turns the object by a fixed speed each frame, in a sense drawn once at creation.
 */
#include "pickups/star_rotation_controller.h"

#include "platform/data/data_limits.h"
#include "platform/math/random.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {
const TypeRegistration<StarRotationController> registration;
}  // namespace

void StarRotationController::Describe(TypeBuilder<StarRotationController>& type) {
  type.Field<&StarRotationController::rotationSpeed>("rotationSpeed")
      .Within(-DataLimits::kDegrees, DataLimits::kDegrees);
}

void StarRotationController::OnCreate() {
  // The integer range leaves out its upper end, so the draw is 0 or 1, one value for each sense.
  zDirection = GetRandom().Range(0, 2) == 1 ? 1.0f : -1.0f;
}

void StarRotationController::OnFrame() {
  const auto frameSeconds = static_cast<float>(GetClock().DeltaTime());
  // At the default 300 degrees a second, a frame of 0.02 seconds turns it by 6 degrees.
  GetTransform().Rotate(zDirection * rotationSpeed * frameSeconds);
}

}  // namespace meteors
