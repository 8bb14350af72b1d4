/*
 * Reads the touches on every physics step and moves the meteor between falling, held and thrown. A
 * touch that begins on the collider stops the body and switches off the components that move it; a
 * later move marks a swipe, and the lift decides between a throw and letting go. The two flags
 * isHoldMeteor and hasSwiped carry the state from step to step, and both ways out clear them.
 */
#include "meteors/meteor_touch_controller.h"

#include "core/game_names.h"
#include "level/held_meteor_rings.h"
#include "level/thrown_meteor_trails.h"
#include "meteors/meteor_movement_controller.h"
#include "meteors/ricochet_meteor_controller.h"
#include "meteors/teleportation_meteor_controller.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace meteors {

namespace {

const TypeRegistration<MeteorTouchController> registration;

}  // namespace

void MeteorTouchController::Describe(TypeBuilder<MeteorTouchController>& type) {
  type.Field<&MeteorTouchController::swipeDetectionOffset>("swipeDetectionOffset")
      .Within(-DataLimits::kPixelExtent, DataLimits::kPixelExtent)
      .Field<&MeteorTouchController::throwForce>("throwForce")
      .Within(-DataLimits::kSpeed, DataLimits::kSpeed);
  type.Requires<Rigidbody2D>()
      .Requires<CircleCollider2D>()
      .Requires<MeteorData>()
      .NeedsMainCamera();
}

void MeteorTouchController::OnStart() {
  body = GetComponent<Rigidbody2D>();
  collider = GetComponent<CircleCollider2D>();
  meteorData = GetComponent<MeteorData>();
  meteorType = Object().Tag();
}

void MeteorTouchController::OnPhysicsStep() {
  for (const Touch& touch : GetInput().Touches()) HandleTouch(touch);
}

void MeteorTouchController::HandleTouch(const Touch& touch) {
  switch (touch.phase) {
    case TouchPhase::Began:
      GrabMeteor(touch);
      break;
    case TouchPhase::Moved:
      // A move counts only once the meteor is held, so a finger already sliding elsewhere cannot
      // turn a later tap into a swipe.
      if (isHoldMeteor) hasSwiped = true;
      break;
    case TouchPhase::Ended:
      ReleaseTouch(touch.position);
      break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled:
      break;
  }
}

void MeteorTouchController::GrabMeteor(const Touch& touch) {
  const Vec2 worldPoint =
      Camera::Main(GetWorld())->ScreenToWorldPoint({touch.position.x, touch.position.y, 0}).XY();
  // Only the collider the engine reports counts: a star or pickup lying over the meteor
  // takes the touch.
  if (GetPhysics().OverlapPoint(worldPoint) != collider.Get()) return;
  // The grab is the touch's one deed: a button it began on stays unpressed.
  GetInput().Take(touch.fingerId);
  startPos = touch.position;
  if (auto* movement = GetComponent<MeteorMovementController>()) movement->SetEnabled(false);
  // Off until the pool reuses the meteor: its jumps go on, its blinking stops.
  if (auto* teleport = GetComponent<TeleportationMeteorController>()) teleport->SetEnabled(false);
  if (auto* ricochet = GetComponent<RicochetMeteorController>()) {
    ricochet->SetEnabled(false);
    GetTransform().SetRotation(0);
  }
  isHoldMeteor = true;
  if (auto* rings = HeldMeteorRings::Present(GetWorld())) rings->Hold(Object());
  // Switching the movement off does not stop the body itself: without these two lines gravity and
  // its last velocity would carry it away from the finger.
  body->SetGravityScale(0);
  body->SetVelocity({0, 0});
}

void MeteorTouchController::ReleaseTouch(Vec2 screenPosition) {
  endPos = screenPosition;
  // Worked out for every lifted touch, even when the meteor is not held; only a held one acts on
  // it.
  swipeDirection = startPos - endPos;
  if (!isHoldMeteor) return;
  if (!hasSwiped) {
    ResetMeteorTouchAndMovement();
    return;
  }
  // Both axes must stay within the offset, and a move of exactly the offset is still short. With
  // an offset of 10, going from (100, 200) to (105, 250) gives (-5, -50): y is out of range, so
  // the meteor is thrown.
  const bool shortSwipe =
      -swipeDetectionOffset <= swipeDirection.x && swipeDirection.x <= swipeDetectionOffset &&
      -swipeDetectionOffset <= swipeDirection.y && swipeDirection.y <= swipeDetectionOffset;
  if (shortSwipe) {
    ResetMeteorTouchAndMovement();
  } else {
    ThrowMeteor();
  }
}

void MeteorTouchController::ThrowMeteor() {
  Object().SetLayer(GameLayers::kThrownMeteor);
  // Normalizing drops the swipe's length and the minus turns it towards the lift point. A swipe
  // straight up by 100 pixels gives (0, -100), then (0, -1), and with a force of 200 a velocity of
  // (0, 200).
  const Vec2 velocity = -swipeDirection.Normalized() * throwForce;
  body->SetVelocity(velocity);
  GetTransform().PointUpAwayFrom(velocity);
  meteorData->PlayThrowSound();
  if (auto* trails = ThrownMeteorTrails::Present(GetWorld())) trails->Follow(Object());
  hasSwiped = false;
  isHoldMeteor = false;
}

void MeteorTouchController::ResetMeteorTouchAndMovement() {
  Object().SetLayer(GameLayers::kMeteors);
  // A meteor that has no movement component gets one here, since a ricochet controller switched
  // off by the grab is not switched on again.
  if (auto* movement = GetComponent<MeteorMovementController>()) {
    movement->SetEnabled(true);
  } else {
    Object().AddComponent<MeteorMovementController>();
  }
  hasSwiped = false;
  isHoldMeteor = false;
}

}  // namespace meteors
