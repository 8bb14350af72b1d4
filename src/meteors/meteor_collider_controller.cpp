#include "meteors/meteor_collider_controller.h"

#include "core/game_pool_object_utility.h"
#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const ComponentRegistration<MeteorColliderController> registration("MeteorColliderController");
}  // namespace

void MeteorColliderController::DeathHandler() { GamePoolObjectUtility::Destroy(Object()); }

}  // namespace meteors
