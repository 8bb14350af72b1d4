/*
 * Turns the meteor a little on every frame, by a sign drawn at the start and a rate read afresh
 * from MeteorData, so a change of speed shows at once.
 */
#include "meteors/meteor_rotation_controller.h"

#include "platform/data/type_builder.h"
#include "platform/math/random.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {

const TypeRegistration<MeteorRotationController> registration;

constexpr float kDegreesPerSecondPerSpeed = 100;

}  // namespace

void MeteorRotationController::Describe(TypeBuilder<MeteorRotationController>& type) {
  type.RequiresInParent<MeteorData>();
}

void MeteorRotationController::OnStart() {
  zRotation = GetRandom().Range(0, 2) == 0 ? -1 : 1;
  meteorData = Object().GetComponentInParent<MeteorData>();
}

void MeteorRotationController::OnFrame() {
  // A meteorSpeed of 1.5 gives 150 degrees per second, or 3 degrees in a frame of 0.02 seconds.
  rotationSpeed = meteorData->meteorSpeed * kDegreesPerSecondPerSpeed;
  const auto frameSeconds = static_cast<float>(GetClock().DeltaTime());
  GetTransform().Rotate(static_cast<float>(zRotation) * rotationSpeed * frameSeconds);
}

}  // namespace meteors
