#include "meteors/teleportation_meteor_controller.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<TeleportationMeteorController> registration;
}  // namespace

void TeleportationMeteorController::Describe(TypeBuilder<TeleportationMeteorController>& type) {
  // Jumps between the scene's "Teleportation_Points", found by tag; a scene without them
  // leaves the meteor where it falls.
  DescribeTuning(type);
}

}  // namespace meteors
