/*
 * Tints the meteor's body from the game clock on each frame and, on death, swaps the meteor for an
 * explosion effect.
 */
#include "meteors/explosion_meteor_controller.h"

#include "core/game_pool_object_utility.h"
#include "core/triangle_wave.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {

const TypeRegistration<ExplosionMeteorController> registration;

constexpr float kNoRotation = 0;

}  // namespace

void ExplosionMeteorController::Describe(TypeBuilder<ExplosionMeteorController>& type) {
  type.Field<&ExplosionMeteorController::glowingSpeed>("glowingSpeed")
      .Within(-DataLimits::kRate, DataLimits::kRate)
      .Field<&ExplosionMeteorController::meteorBodyRenderer>("meteorBodyRenderer")
      .Required()
      .Field<&ExplosionMeteorController::explosionEffect>("explosionEffect")
      .Required()
      .NeedsChild()
      .Operation<&ExplosionMeteorController::Explode>("Explode");
}

void ExplosionMeteorController::OnFrame() {
  const auto gameSeconds = static_cast<float>(GetClock().GameTime());
  // Uses the clock's total time, not a sum kept per meteor, so meteors with equal glowingSpeed
  // pulse in step.
  const float p = TriangleWave(glowingSpeed * gameSeconds);
  // Red stays full while green and blue follow p: 0.5 gives (1, 0.5, 0.5).
  meteorBodyRenderer->color = Color{1, p, p, 1};
}

// The death handler calls this in place of its own Destroy, so the meteor has to be put away here.
void ExplosionMeteorController::Explode() {
  const Vec3 at = Object().Child(0)->GetTransform().Position();
  Object().GetWorld()->Instantiate(*explosionEffect, at, kNoRotation);
  GamePoolObjectUtility::Destroy(Object());
}

}  // namespace meteors
