#include "meteors/teleportation_meteor_controller.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<TeleportationMeteorController> registration;
}  // namespace

void TeleportationMeteorController::Describe(TypeBuilder<TeleportationMeteorController>& type) {
  DescribeTuning(type);
}

}  // namespace meteors
