/*
 * Overwrites the body's whole velocity at each physics step from the speed in MeteorData. Both
 * references come from OnStart, which therefore has to run before the first step.
 */
#include "meteors/meteor_movement_controller.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<MeteorMovementController> registration;
}  // namespace

void MeteorMovementController::Describe(TypeBuilder<MeteorMovementController>& type) {
  type.Requires<Rigidbody2D>().Requires<MeteorData>();
}

void MeteorMovementController::OnStart() {
  body = GetComponent<Rigidbody2D>();
  meteorData = GetComponent<MeteorData>();
}

// The speed is read anew here, so a changed meteorSpeed takes effect at the next step.
void MeteorMovementController::OnPhysicsStep() { body->SetVelocity({0, -meteorData->meteorSpeed}); }

void MeteorMovementController::Restart() { SetEnabled(true); }

}  // namespace meteors
