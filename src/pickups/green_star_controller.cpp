#include "pickups/green_star_controller.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<GreenStarController> registration;
}  // namespace

void GreenStarController::Describe(TypeBuilder<GreenStarController>& type) { DescribeTuning(type); }

}  // namespace meteors
