#include "meteors/meteor_health_manager.h"

#include "meteors/meteor_collider_controller.h"
#include "meteors/meteor_shape_controller.h"

namespace meteors {

namespace {
const ComponentRegistration<MeteorHealthManager> registration("MeteorHealthManager");
}  // namespace

void MeteorHealthManager::Describe(TypeBuilder<MeteorHealthManager>& type) {
  type.Operation("ManageHealth", &MeteorHealthManager::ManageHealth);
}

void MeteorHealthManager::OnStart() { meteorData = GetComponent<MeteorData>(); }

void MeteorHealthManager::ManageHealth(int damage) {
  meteorData->MeteorHealth -= damage;
  if (meteorData->MeteorHealth < 1) {
    GetComponent<MeteorColliderController>()->DeathHandler();
  } else {
    Object().GetComponentInChildren<MeteorShapeController>()->ShowCrackedMeteor();
  }
  meteorData->PlayBreakSound();
}

}  // namespace meteors
