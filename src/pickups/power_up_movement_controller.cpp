/*
 * Shifts its object down its own vertical axis each frame, scaled by frame time so that the speed
 * holds at any frame rate.
 */
#include "pickups/power_up_movement_controller.h"

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {
const TypeRegistration<PowerUpMovementController> registration;
}  // namespace

void PowerUpMovementController::Describe(TypeBuilder<PowerUpMovementController>& type) {
  type.Field<&PowerUpMovementController::speed>("speed").Within(-DataLimits::kSpeed,
                                                                DataLimits::kSpeed);
}

void PowerUpMovementController::OnFrame() {
  const auto frameSeconds = static_cast<float>(GetClock().DeltaTime());
  // At speed 2, a frame of 0.02 seconds moves 0.04 units; a negative speed rises.
  GetTransform().TranslateOwnAxes({0, -speed * frameSeconds});
}

}  // namespace meteors
