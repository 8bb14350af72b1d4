/*
 * Moves the star down its own axis each frame at the speed held in its StarData.
 */
#include "pickups/star_movement_controller.h"

#include "platform/data/type_builder.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {
const TypeRegistration<StarMovementController> registration;
}  // namespace

void StarMovementController::Describe(TypeBuilder<StarMovementController>& type) {
  type.Requires<StarData>();
}

void StarMovementController::OnStart() { starData = GetComponent<StarData>(); }

void StarMovementController::OnFrame() {
  const auto frameSeconds = static_cast<float>(GetClock().DeltaTime());
  GetTransform().TranslateOwnAxes({0, -starData->speed * frameSeconds});
}

// A pooled star is the same object again, so one disabled in its last life would otherwise hang
// still in the next.
void StarMovementController::Restart() { SetEnabled(true); }

}  // namespace meteors
