/*
 * Stretches a box collider across the screen once at the start, then waits for contacts. A contact
 * on either of the two meteor layers sets off an explosion above the meteor, queues the restart by
 * operation name and announces the failure with the same delay. Describe requires the box, the
 * trigger, the explosion and a main camera, so the code uses them without null checks.
 */
#include "tutorial/tutorial_base_collider.h"

#include "core/game_names.h"
#include "level/ground_base_collider_controller.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "tutorial/tutorial_trigger.h"

namespace meteors {

namespace {

const TypeRegistration<TutorialBaseCollider> registration;

constexpr float kNoRotation = 0;

}  // namespace

void TutorialBaseCollider::Describe(TypeBuilder<TutorialBaseCollider>& type) {
  type.Field<&TutorialBaseCollider::tutorialInvokeDelay>("tutorialInvokeDelay")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&TutorialBaseCollider::explosion>("explosion")
      .Required()
      .Requires<BoxCollider2D>()
      .Requires<TutorialTrigger>()
      .NeedsMainCamera()
      .Operation<&TutorialBaseCollider::TriggerRestartScenario>("TriggerRestartScenario");
}

void TutorialBaseCollider::OnCreate() {
  // Created before this one (it comes first), the twin must have no OnCreate or OnEnable.
  if (auto* twin = GetComponent<GroundBaseColliderController>()) Object().RemoveComponent(*twin);
}

void TutorialBaseCollider::OnStart() { ResizeColliderToScreenWidth(); }

// The box's size is in local units, so the world width between the view's left and right edges is
// divided by the object's x scale: a view 12 units wide and a scale of 2 give a size of 6. The
// height stays as it was.
void TutorialBaseCollider::ResizeColliderToScreenWidth() {
  const Camera& camera = *Camera::Main(GetWorld());
  const Vec2 right = camera.ViewportToWorldPoint({1, 0, 0}).XY();
  const Vec2 left = camera.ViewportToWorldPoint({0, 0, 0}).XY();
  auto& box = *GetComponent<BoxCollider2D>();
  box.SetSize({(right - left).Length() / GetTransform().LocalScale().x, box.Size().y});
}

void TutorialBaseCollider::OnContactBegin(const Contact& contact) {
  const GameObject& other = contact.other;
  if (!other.CompareLayer(GameLayers::kMeteors) && !other.CompareLayer(GameLayers::kThrownMeteor)) {
    return;
  }
  ExplodeBase(other);
  // The string has to match the operation name registered in Describe.
  Invoke("TriggerRestartScenario", tutorialInvokeDelay);
  GetComponent<TutorialTrigger>()->AnnounceOutcome(TutorialOutcome::Failed, tutorialInvokeDelay);
}

void TutorialBaseCollider::ExplodeBase(const GameObject& meteor) {
  const Vec3 struck = meteor.GetTransform().Position();
  // A meteor at (1, -4, 3) puts the explosion at (1, -2, 0).
  Object().GetWorld()->Instantiate(
      *explosion, Vec3{struck.x, struck.y + kExplosionHeightAboveMeteor, 0}, kNoRotation);
}

void TutorialBaseCollider::TriggerRestartScenario() {
  GetComponent<TutorialTrigger>()->RestartCurrentTutorial();
}

}  // namespace meteors
