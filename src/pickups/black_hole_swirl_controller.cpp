/*
 * Rotates its own transform each frame by a rate times the frame's length, so the turn is
 * independent of the frame rate.
 */
#include "pickups/black_hole_swirl_controller.h"

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {
const TypeRegistration<BlackHoleSwirlController> registration;
}  // namespace

void BlackHoleSwirlController::Describe(TypeBuilder<BlackHoleSwirlController>& type) {
  type.Field<&BlackHoleSwirlController::degreesPerSecond>("degreesPerSecond")
      .Within(-DataLimits::kDegrees, DataLimits::kDegrees);
}

void BlackHoleSwirlController::OnFrame() {
  const auto frameSeconds = static_cast<float>(GetClock().DeltaTime());
  // At -120 degrees per second, a frame of 0.02 seconds turns by -2.4 degrees.
  GetTransform().Rotate(degreesPerSecond * frameSeconds);
}

}  // namespace meteors
