/*
 * Holds nothing but the type's registration, made during static initialisation.
 */
#include "pickups/yellow_star_controller.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<YellowStarController> registration;
}  // namespace

}  // namespace meteors
