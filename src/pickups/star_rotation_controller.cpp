#include "pickups/star_rotation_controller.h"

#include "platform/data/data_limits.h"
#include "platform/runtime/engine.h"

namespace meteors {

namespace {
const TypeRegistration<StarRotationController> registration;
}  // namespace

void StarRotationController::Describe(TypeBuilder<StarRotationController>& type) {
  type.Field<&StarRotationController::rotationSpeed>("rotationSpeed")
      .Within(-DataLimits::kDegrees, DataLimits::kDegrees);
}

void StarRotationController::OnCreate() {
  zDirection = Engine::Current().GetRandom().Range(0, 2) == 1 ? 1.0f : -1.0f;
}

void StarRotationController::OnFrame() {
  const auto frameSeconds = static_cast<float>(Engine::Current().GetClock().DeltaTime());
  GetTransform().Rotate(zDirection * rotationSpeed * frameSeconds);
}

}  // namespace meteors
