/*
 * Turns a trigger contact into a collected star: the other object's layer or tag decides, then
 * CollectStar credits the reward, plays the effects and gives the star back.
 */
#include "pickups/star_collider_controller.h"

#include "core/game_names.h"
#include "core/game_pool_object_utility.h"
#include "level/points_popups_controller.h"
#include "pickups/stars_manager.h"
#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<StarColliderController> registration;
}  // namespace

void StarColliderController::Describe(TypeBuilder<StarColliderController>& type) {
  // Its scene must hold a StarsManager: one made on demand has no totalStars to add to.
  type.Requires<StarData>();
}

void StarColliderController::OnStart() { starData = GetComponent<StarData>(); }

void StarColliderController::OnTriggerBegin(const TriggerContact& contact) {
  const GameObject& other = contact.other;
  // The meteor is told by its layer, the black hole's centre by its tag; either one is enough.
  if (other.CompareLayer(GameLayers::kThrownMeteor) ||
      other.CompareTag(GameTags::kBlackHoleCenter)) {
    CollectStar();
  }
}

void StarColliderController::CollectStar() {
  StarsManager::Instance(GetWorld()).SetPlayerReward(starData->rewardValue);
  starData->CreateExplosion();
  starData->PlayCollectSound();
  // The popups are optional: a level without their controller gives null here and still credits
  // the star.
  if (auto* popups = PointsPopupsController::Present(GetWorld())) {
    popups->ShowStars(starData->rewardValue, GetTransform().Position());
  }
  // Comes last, because the steps above still read the star's data and position.
  GamePoolObjectUtility::Destroy(Object());
}

}  // namespace meteors
