/*
 * Sorts what touches a tutorial meteor into damage, breaking or loss, and turns the deciding cases
 * into a delayed event. Solid contacts go from OnContactBegin to the two health managers, or
 * through BreakOn to DeathHandler; a destroyer area hides the meteor and restarts the scenario.
 * Each outcome is queued by operation name and announced at once with the same delay, so both have
 * to use tutorialInvokeDelay.
 */
#include "tutorial/tutorial_meteor_collider.h"

#include <array>

#include "core/game_names.h"
#include "meteors/meteor_collider_controller.h"
#include "meteors/meteor_data.h"
#include "meteors/meteor_shape_controller.h"
#include "pickups/power_ups_collider_controller.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/scene/world.h"
#include "tutorial/tutorial_explosion_meteor.h"
#include "tutorial/tutorial_meteor_health_manager.h"
#include "tutorial/tutorial_trigger.h"

namespace meteors {

namespace {

const TypeRegistration<TutorialMeteorCollider> registration;

constexpr std::array<const ProjectTag*, 3> kBreakingTags{
    &GameTags::kShieldObject, &GameTags::kBlackHoleCenter, &GameTags::kGroundBase};
// A meteor scaled to 0.5 gets pieces scaled to 1.5.
constexpr float kPiecesScaleFactor = 3;
constexpr float kNoRotation = 0;

}  // namespace

// Invoke calls the two Trigger operations by the names given here, so a rename has to change both
// places. The requirements back the component lookups below that have no null check.
void TutorialMeteorCollider::Describe(TypeBuilder<TutorialMeteorCollider>& type) {
  type.Field<&TutorialMeteorCollider::tutorialScenarioName>("tutorialScenarioName")
      .Field<&TutorialMeteorCollider::tutorialInvokeDelay>("tutorialInvokeDelay")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Requires<TutorialMeteorHealthManager>()
      .Requires<MeteorData>()
      .Requires<TutorialTrigger>()
      .RequiresInChildren<MeteorShapeController>()
      .NeedsChild()
      .Operation<&TutorialMeteorCollider::TriggerNextScenario>("TriggerNextScenario")
      .Operation<&TutorialMeteorCollider::TriggerRestartScenario>("TriggerRestartScenario");
}

void TutorialMeteorCollider::OnCreate() {
  // Created before this one (it comes first), the twin must have no OnCreate or OnEnable.
  if (auto* twin = GetComponent<MeteorColliderController>()) Object().RemoveComponent(*twin);
}

void TutorialMeteorCollider::OnStart() {
  healthManager = GetComponent<TutorialMeteorHealthManager>();
  meteorData = GetComponent<MeteorData>();
}

void TutorialMeteorCollider::OnContactBegin(const Contact& contact) {
  // An earlier contact may have hidden the meteor already; without this check it could break, play
  // its sound and pass its scenario twice.
  if (!Object().ActiveInHierarchy()) return;
  GameObject& other = contact.other;
  if (other.CompareLayer(GameLayers::kThrownMeteor)) {
    // Each meteor is handed the other's MeteorPower: with 3 here and 1 on the thrown meteor, the
    // thrown one gets 3 and this one gets 1. Objects on this layer must carry both components, as
    // neither lookup is checked.
    const MeteorData& otherData = *other.GetComponent<MeteorData>();
    other.GetComponent<TutorialMeteorHealthManager>()->ManageHealth(meteorData->MeteorPower);
    healthManager->ManageHealth(otherData.MeteorPower);
    if (tutorialScenarioName == TutorialScenarioName::kBasicControls) ScheduleNextScenario();
    return;
  }
  for (const ProjectTag* tag : kBreakingTags) {
    if (other.CompareTag(*tag)) {
      BreakOn(other);
      return;
    }
  }
}

void TutorialMeteorCollider::BreakOn(const GameObject& breaker) {
  const bool reachedBase = breaker.CompareTag(GameTags::kGroundBase);
  meteorData->PlayBreakSound();
  // PassesWhenLastBroken leaves this scenario out, so DeathHandler below doesn't queue the same
  // pass again.
  if (tutorialScenarioName == TutorialScenarioName::kCollectables && !reachedBase &&
      !DoesPowerUpsExists()) {
    ScheduleNextScenario();
  }
  DeathHandler(!reachedBase);
}

void TutorialMeteorCollider::OnTriggerBegin(const TriggerContact& contact) {
  if (!Object().ActiveInHierarchy() || !contact.other.CompareLayer(GameLayers::kDestroyers)) {
    return;
  }
  // Hidden first, so that later contacts are ignored and this meteor queues no second restart.
  Object().SetActive(false);
  ScheduleRestartScenario();
}

void TutorialMeteorCollider::DeathHandler(bool mayPass) {
  meteorPiecesEffect = Object().GetComponentInChildren<MeteorShapeController>()->GetPiecesEffect();
  // A skin without a pieces effect skips this step and still dies as usual.
  if (meteorPiecesEffect) {
    const Vec3 at = Object().Child(0)->GetTransform().Position();
    GameObject& pieces = Object().GetWorld()->Instantiate(*meteorPiecesEffect, at, kNoRotation);
    pieces.GetTransform().SetLocalScale(GetTransform().LocalScale() * kPiecesScaleFactor);
  }
  if (Object().CompareTag(GameTags::kExplosionMeteor)) {
    // A meteor with this tag must carry TutorialExplosionMeteor; its Explode hides the object, as
    // the other branch does.
    GetComponent<TutorialExplosionMeteor>()->Explode();
  } else {
    Object().SetActive(false);
  }
  // Has to come after the hiding. With two meteors in play, the first to break still finds the
  // other and passes nothing; the second finds none and passes.
  if (mayPass && PassesWhenLastBroken() && !DoesOtherMeteorsExists()) ScheduleNextScenario();
}

void TutorialMeteorCollider::ScheduleNextScenario() {
  Invoke("TriggerNextScenario", tutorialInvokeDelay);
  GetComponent<TutorialTrigger>()->AnnounceOutcome(TutorialOutcome::Passed, tutorialInvokeDelay);
}

// Called once the meteor is hidden, so the delayed call has to run on an inactive object.
void TutorialMeteorCollider::ScheduleRestartScenario() {
  Invoke("TriggerRestartScenario", tutorialInvokeDelay);
  GetComponent<TutorialTrigger>()->AnnounceOutcome(TutorialOutcome::Failed, tutorialInvokeDelay);
}

bool TutorialMeteorCollider::PassesWhenLastBroken() const {
  return tutorialScenarioName == TutorialScenarioName::kMeteorSizes ||
         tutorialScenarioName == TutorialScenarioName::kSolidMeteors ||
         tutorialScenarioName == TutorialScenarioName::kMeteorTypes;
}

void TutorialMeteorCollider::TriggerNextScenario() {
  GetComponent<TutorialTrigger>()->RunNextTutorial();
}

void TutorialMeteorCollider::TriggerRestartScenario() {
  GetComponent<TutorialTrigger>()->RestartCurrentTutorial();
}

// This meteor counts too while it is active, so a caller asking about the others has to hide it
// first.
bool TutorialMeteorCollider::DoesOtherMeteorsExists() const {
  return Object().GetWorld()->FindFirstComponent<TutorialMeteorCollider>() != nullptr;
}

bool TutorialMeteorCollider::DoesPowerUpsExists() const {
  return Object().GetWorld()->FindFirstComponent<PowerUpsColliderController>() != nullptr;
}

}  // namespace meteors
