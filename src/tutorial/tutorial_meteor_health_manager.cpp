/*
 * Applies damage to a tutorial meteor's MeteorData, after OnCreate has removed any
 * MeteorHealthManager from the same object and OnStart has set meteorData, which ManageHealth
 * needs.
 */
#include "tutorial/tutorial_meteor_health_manager.h"

#include "meteors/meteor_data.h"
#include "meteors/meteor_health_manager.h"
#include "meteors/meteor_shape_controller.h"
#include "platform/data/type_builder.h"
#include "tutorial/tutorial_meteor_collider.h"

namespace meteors {

namespace {
const TypeRegistration<TutorialMeteorHealthManager> registration;
}  // namespace

void TutorialMeteorHealthManager::Describe(TypeBuilder<TutorialMeteorHealthManager>& type) {
  type.Requires<MeteorData>()
      .Requires<TutorialMeteorCollider>()
      .RequiresInChildren<MeteorShapeController>()
      .Operation<&TutorialMeteorHealthManager::ManageHealth>("ManageHealth");
}

void TutorialMeteorHealthManager::OnCreate() {
  // Created before this one (it comes first), the twin must have no OnCreate or OnEnable.
  if (auto* twin = GetComponent<MeteorHealthManager>()) Object().RemoveComponent(*twin);
}

void TutorialMeteorHealthManager::OnStart() { meteorData = GetComponent<MeteorData>(); }

// With 3 health, a hit of 2 leaves 1 and shows the cracks; a second hit of 2 leaves -1 and runs
// the death handler. An inactive object returns before both the subtraction and the sound.
void TutorialMeteorHealthManager::ManageHealth(int damage) {
  if (!Object().ActiveInHierarchy()) return;
  meteorData->MeteorHealth -= damage;
  if (meteorData->MeteorHealth <= 0) {
    GetComponent<TutorialMeteorCollider>()->DeathHandler();
  } else {
    Object().GetComponentInChildren<MeteorShapeController>()->ShowCrackedMeteor();
  }
  // Reached from both branches, so the last hit sounds too.
  meteorData->PlayBreakSound();
}

}  // namespace meteors
