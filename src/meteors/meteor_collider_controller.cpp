#include "meteors/meteor_collider_controller.h"

#include <array>

#include "core/game_names.h"
#include "core/game_pool_object_utility.h"
#include "level/points_popups_controller.h"
#include "level/score_manager.h"
#include "meteors/explosion_meteor_controller.h"
#include "meteors/meteor_data.h"
#include "meteors/meteor_health_manager.h"
#include "meteors/meteor_shape_controller.h"
#include "platform/data/type_builder.h"
#include "platform/scene/world.h"

namespace meteors {

namespace {

const TypeRegistration<MeteorColliderController> registration;

// What breaks a meteor at a touch: the shield, the black hole's centre, the ground base.
constexpr std::array<const ProjectTag*, 3> kBreakingTags{
    &GameTags::kShieldObject, &GameTags::kBlackHoleCenter, &GameTags::kGroundBase};
constexpr float kPiecesScaleFactor = 3;

// A meteor whose contacts another controller handles (the tutorial's) counts as in play.
bool IsOutOfPlay(const GameObject& meteor) {
  const auto* controller = meteor.GetComponent<MeteorColliderController>();
  return controller && controller->IsOutOfPlay();
}

}  // namespace

void MeteorColliderController::Describe(TypeBuilder<MeteorColliderController>& type) {
  type.Requires<MeteorData>().Requires<MeteorHealthManager>();
  type.RequiresInChildren<MeteorShapeController>().NeedsChild();
}

void MeteorColliderController::OnStart() {
  meteorData = GetComponent<MeteorData>();
  healthManager = GetComponent<MeteorHealthManager>();
}

void MeteorColliderController::OnContactBegin(const Contact& contact) {
  GameObject& other = contact.other;
  if (other.CompareLayer(GameLayers::kThrownMeteor)) {
    ExchangeDamage(other);
    return;
  }
  if (isOutOfPlay) return;
  for (const ProjectTag* tag : kBreakingTags) {
    if (other.CompareTag(*tag)) {
      meteorData->PlayBreakSound();
      DeathHandler();
      return;
    }
  }
}

void MeteorColliderController::ExchangeDamage(GameObject& thrown) {
  const MeteorData& thrownData = *thrown.GetComponent<MeteorData>();
  // The thrown meteor takes its damage first. A meteor already out of play still deals
  // its power, but takes none.
  if (!meteors::IsOutOfPlay(thrown)) {
    thrown.GetComponent<MeteorHealthManager>()->ManageHealth(meteorData->MeteorPower);
  }
  if (!isOutOfPlay) healthManager->ManageHealth(thrownData.MeteorPower);
}

void MeteorColliderController::OnTriggerBegin(const TriggerContact& contact) {
  if (isOutOfPlay || !contact.other.CompareLayer(GameLayers::kDestroyers)) return;
  isOutOfPlay = true;
  GamePoolObjectUtility::Destroy(Object());
}

void MeteorColliderController::DeathHandler() {
  if (isOutOfPlay) return;
  isOutOfPlay = true;
  meteorPiecesEffect = Object().GetComponentInChildren<MeteorShapeController>()->GetPiecesEffect();
  // A skin missing from the lists leaves no effect to show (see MeteorShapeController).
  if (meteorPiecesEffect) {
    const Vec3 at = Object().Child(0)->GetTransform().Position();
    GameObject& pieces = Object().GetWorld()->Instantiate(*meteorPiecesEffect, at, 0.0f);
    pieces.GetTransform().SetLocalScale(GetTransform().LocalScale() * kPiecesScaleFactor);
  }
  // Whatever broke it, the player's throw or the ground base, the meteor scores.
  ScoreManager::Instance(GetWorld()).SetPlayerScore(meteorData->ScoreValue);
  if (auto* popups = PointsPopupsController::Present(GetWorld())) {
    popups->ShowPoints(meteorData->ScoreValue, Object().Child(0)->GetTransform().Position());
  }
  if (Object().CompareTag(GameTags::kExplosionMeteor)) {
    GetComponent<ExplosionMeteorController>()->Explode();
  } else {
    GamePoolObjectUtility::Destroy(Object());
  }
}

void MeteorColliderController::Restart() {
  Object().SetLayer(GameLayers::kMeteors);
  isOutOfPlay = false;
}

}  // namespace meteors
