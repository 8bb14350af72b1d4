#include "pickups/green_star_controller.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<GreenStarController> registration;
}  // namespace

void GreenStarController::Describe(TypeBuilder<GreenStarController>& type) {
  // Jumps between the scene's "Teleportation_Points", found by tag; a scene without them
  // leaves the star where it falls.
  DescribeTuning(type);
}

}  // namespace meteors
