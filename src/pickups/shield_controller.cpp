/*
 * Counts the shield's seconds down on frame time, refills them at each switch-on and deactivates
 * the object when they run out.
 */
#include "pickups/shield_controller.h"

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {
const TypeRegistration<ShieldController> registration;
}  // namespace

void ShieldController::Describe(TypeBuilder<ShieldController>& type) {
  type.Field<&ShieldController::lifeSpan>("lifeSpan")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&ShieldController::currentLifeSpan>("currentLifeSpan")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Operation<&ShieldController::AddMoreLifeSpan>("AddMoreLifeSpan");
}

void ShieldController::OnEnable() { currentLifeSpan = lifeSpan; }

void ShieldController::OnFrame() {
  currentLifeSpan -= static_cast<float>(GetClock().DeltaTime());
  if (currentLifeSpan > 0) return;
  currentLifeSpan = lifeSpan;
  Object().SetActive(false);
}

// Adds to what is left instead of starting over: with 3 seconds left and a life span of 8, the
// shield gets 11.
void ShieldController::AddMoreLifeSpan() { currentLifeSpan += lifeSpan; }

}  // namespace meteors
