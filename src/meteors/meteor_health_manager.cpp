#include "meteors/meteor_health_manager.h"

#include "meteors/meteor_collider_controller.h"
#include "meteors/meteor_shape_controller.h"

namespace meteors {

namespace {
const TypeRegistration<MeteorHealthManager> registration;
}  // namespace

void MeteorHealthManager::Describe(TypeBuilder<MeteorHealthManager>& type) {
  type.Operation<&MeteorHealthManager::ManageHealth>("ManageHealth");
  type.Requires<MeteorData>().Requires<MeteorColliderController>();
  type.RequiresInChildren<MeteorShapeController>();
}

void MeteorHealthManager::OnStart() { meteorData = GetComponent<MeteorData>(); }

void MeteorHealthManager::ManageHealth(int damage) {
  // A meteor whose death handler has run in this life (a blast reaching it after it broke)
  // takes no more damage until it is spawned again.
  const auto* collider = GetComponent<MeteorColliderController>();
  if (collider && collider->IsOutOfPlay()) return;
  meteorData->MeteorHealth -= damage;
  if (meteorData->MeteorHealth < 1) {
    GetComponent<MeteorColliderController>()->DeathHandler();
  } else {
    Object().GetComponentInChildren<MeteorShapeController>()->ShowCrackedMeteor();
  }
  meteorData->PlayBreakSound();
}

}  // namespace meteors
