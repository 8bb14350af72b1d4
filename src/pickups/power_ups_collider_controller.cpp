/*
 * Turns a thrown meteor's trigger contact into a collected pickup: the pickup's own tag tells the
 * manager which effect to start, then the sound plays and the object switches off.
 */
#include "pickups/power_ups_collider_controller.h"

#include "core/game_names.h"
#include "pickups/power_ups_manager.h"
#include "platform/data/type_builder.h"
#include "progress/audio_manager.h"

namespace meteors {

namespace {

const TypeRegistration<PowerUpsColliderController> registration;

}  // namespace

void PowerUpsColliderController::Describe(TypeBuilder<PowerUpsColliderController>& type) {
  type.Field<&PowerUpsColliderController::collectSound>("collectSound");
}

void PowerUpsColliderController::OnTriggerBegin(const TriggerContact& contact) {
  if (!contact.other.CompareLayer(GameLayers::kThrownMeteor)) return;
  // A further contact that arrives after the switch-off below ends here, so one pickup gives one
  // effect.
  if (!Object().ActiveInHierarchy()) return;
  PowerUpsManager::Instance(GetWorld()).ActivatePowerUp(Object().Tag());
  AudioManager::Instance(GetWorld()).PlayOneShot(collectSound);
  Object().SetActive(false);
}

}  // namespace meteors
