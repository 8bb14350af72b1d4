/*
 * Steers a meteor along slanted straight lines by writing its body's velocity at every physics
 * step. The start and each later restart draw a side and a whole-number horizontal component, and
 * the step joins that component with yVector and normalises the pair, so a draw changes the slope
 * but never the speed. A screen edge only changes the stored side and component; the next physics
 * step turns them into motion.
 */
#include "meteors/ricochet_meteor_controller.h"

#include "core/game_names.h"
#include "platform/data/type_builder.h"
#include "platform/math/random.h"
#include "platform/math/rounding.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {

const TypeRegistration<RicochetMeteorController> registration;

// The horizontal component's range on each side, drawn anew at every choice and bounce.
constexpr float kRightLeast = 55;
constexpr float kRightMost = 90;
constexpr float kLeftLeast = -90;
constexpr float kLeftMost = -55;

float DrawSideways(Random& random, float min, float max) {
  return RicochetMeteorController::RoundedSideways(random.Range(min, max));
}

}  // namespace

float RicochetMeteorController::RoundedSideways(float drawn) { return RoundToInteger(drawn); }

void RicochetMeteorController::Describe(TypeBuilder<RicochetMeteorController>& type) {
  type.Requires<Rigidbody2D>();
}

void RicochetMeteorController::OnStart() {
  body = GetComponent<Rigidbody2D>();
  SetRandomDirection();
}

void RicochetMeteorController::SetRandomDirection() {
  // The integer range leaves out its upper end, so this gives 0 or 1.
  chooseRandomDirection = GetRandom().Range(0, 2);
  xVetorRight = DrawSideways(GetRandom(), kRightLeast, kRightMost);
  xVetorLeft = DrawSideways(GetRandom(), kLeftLeast, kLeftMost);
  xVcetorChoice = chooseRandomDirection != 0 ? xVetorLeft : xVetorRight;
}

void RicochetMeteorController::OnPhysicsStep() {
  // With 55 and -45 the length is about 71.1, which gives a direction of about (0.77, -0.63).
  moveDirection = Vec3(Vec2{xVcetorChoice, yVector}.Normalized());
  const auto stepSeconds = static_cast<float>(GetClock().PhysicsStep());
  body->SetVelocity(moveDirection.XY() * moveSpeed * stepSeconds);
  GetTransform().PointUpAwayFrom(body->Velocity());
}

void RicochetMeteorController::OnContactBegin(const Contact& contact) {
  if (contact.other.CompareLayer(GameLayers::kScreenBounds)) SetBounceRotation();
}

void RicochetMeteorController::SetBounceRotation() {
  // The new side follows from the stored one, not from which edge was touched, so the flag and the
  // component must change together.
  if (chooseRandomDirection != 0) {
    xVcetorChoice = DrawSideways(GetRandom(), kRightLeast, kRightMost);
    chooseRandomDirection = 0;
  } else {
    xVcetorChoice = DrawSideways(GetRandom(), kLeftLeast, kLeftMost);
    chooseRandomDirection = 1;
  }
}

void RicochetMeteorController::Restart() {
  SetEnabled(true);
  // A first life draws before its first frame, when the body is found.
  if (body) SetRandomDirection();
}

}  // namespace meteors
