#include "meteors/meteor_collider_controller.h"

#include <array>
#include <string_view>

#include "core/game_pool_object_utility.h"
#include "level/score_manager.h"
#include "meteors/meteor_data.h"
#include "meteors/meteor_health_manager.h"
#include "meteors/meteor_shape_controller.h"
#include "platform/data/type_builder.h"
#include "platform/scene/world.h"

namespace meteors {

namespace {

const TypeRegistration<MeteorColliderController> registration;

constexpr std::string_view kThrownLayer = "Thrown_Meteor";
constexpr std::string_view kInPlayLayer = "Meteors";
constexpr std::string_view kDestroyersLayer = "Destroyers";
// What breaks a meteor at a touch: the shield, the black hole's centre, the ground base.
constexpr std::array<std::string_view, 3> kBreakingTags{"Shield_Object", "Black_Hole_Center",
                                                        "Ground_Base"};
constexpr float kPiecesScaleFactor = 3;

// A meteor whose contacts another controller handles (the tutorial's) counts as in play.
bool IsOutOfPlay(const GameObject& meteor) {
  const auto* controller = meteor.GetComponent<MeteorColliderController>();
  return controller && controller->IsOutOfPlay();
}

}  // namespace

void MeteorColliderController::OnStart() {
  meteorData = GetComponent<MeteorData>();
  healthManager = GetComponent<MeteorHealthManager>();
}

void MeteorColliderController::OnContactBegin(const Contact& contact) {
  GameObject& other = contact.other;
  if (other.LayerName() == kThrownLayer) {
    ExchangeDamage(other);
    return;
  }
  if (isOutOfPlay) return;
  for (std::string_view tag : kBreakingTags) {
    if (other.CompareTag(tag)) {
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
  if (isOutOfPlay || contact.other.LayerName() != kDestroyersLayer) return;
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
  ScoreManager::Instance().SetPlayerScore(meteorData->ScoreValue);
  GamePoolObjectUtility::Destroy(Object());
}

void MeteorColliderController::Restart() {
  Object().SetLayer(kInPlayLayer);
  isOutOfPlay = false;
}

}  // namespace meteors
