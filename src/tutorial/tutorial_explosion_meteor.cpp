/*
 * Tints the meteor's sprite by a wave over game time, so the glow stops while time is frozen, and
 * on Explode puts the blast at the first child's position and hides the meteor. Describe requires
 * the renderer, the blast template and a child, so none of them is checked for null.
 */
#include "tutorial/tutorial_explosion_meteor.h"

#include "core/triangle_wave.h"
#include "meteors/explosion_meteor_controller.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {

const TypeRegistration<TutorialExplosionMeteor> registration;

constexpr float kNoRotation = 0;

}  // namespace

void TutorialExplosionMeteor::Describe(TypeBuilder<TutorialExplosionMeteor>& type) {
  type.Field<&TutorialExplosionMeteor::glowingSpeed>("glowingSpeed")
      .Within(-DataLimits::kRate, DataLimits::kRate)
      .Field<&TutorialExplosionMeteor::meteorBodyRenderer>("meteorBodyRenderer")
      .Required()
      .Field<&TutorialExplosionMeteor::explosionEffect>("explosionEffect")
      .Required()
      .NeedsChild()
      .Operation<&TutorialExplosionMeteor::Explode>("Explode");
}

void TutorialExplosionMeteor::OnCreate() {
  // Created before this one (it comes first), the twin must have no OnCreate or OnEnable.
  if (auto* twin = GetComponent<ExplosionMeteorController>()) Object().RemoveComponent(*twin);
}

void TutorialExplosionMeteor::OnFrame() {
  const float p = TriangleWave(glowingSpeed * static_cast<float>(GetClock().GameTime()));
  // Red stays full while green and blue follow the wave: at 1 the sprite keeps its own colours, at
  // 0 only its red is left.
  meteorBodyRenderer->color = Color{1, p, p, 1};
}

void TutorialExplosionMeteor::Explode() {
  const Vec3 at = Object().Child(0)->GetTransform().Position();
  Object().GetWorld()->Instantiate(*explosionEffect, at, kNoRotation);
  // Has to happen before the return, as TutorialMeteorCollider looks for meteors still active
  // right after this call.
  Object().SetActive(false);
}

}  // namespace meteors
