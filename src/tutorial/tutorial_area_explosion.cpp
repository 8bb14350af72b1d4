/*
 * Sets off one blast against the tutorial's meteors: OnCreate takes an ExplosionAreaEffect off the
 * same object if there is one, and OnStart then calls BlastArea with TutorialMeteorHealthManager
 * as the type of target.
 */
#include "tutorial/tutorial_area_explosion.h"

#include "meteors/blast_area.h"
#include "meteors/explosion_area_effect.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "tutorial/tutorial_meteor_health_manager.h"

namespace meteors {

namespace {

const TypeRegistration<TutorialAreaExplosion> registration;

}  // namespace

void TutorialAreaExplosion::Describe(TypeBuilder<TutorialAreaExplosion>& type) {
  type.Field<&TutorialAreaExplosion::ExplosionRadius>("ExplosionRadius")
      .Within(0, DataLimits::kWorldExtent)
      .Field<&TutorialAreaExplosion::layerMask>("layerMask")
      .Field<&TutorialAreaExplosion::blastSound>("blastSound");
}

void TutorialAreaExplosion::OnCreate() {
  // Created before this one (it comes first), the twin must have no OnCreate or OnEnable.
  if (auto* twin = GetComponent<ExplosionAreaEffect>()) Object().RemoveComponent(*twin);
}

void TutorialAreaExplosion::OnStart() {
  // The centre is read here, so the object must be in place before OnStart; z is dropped because
  // the blast takes a flat position.
  BlastArea<TutorialMeteorHealthManager>(GetWorld(), GetTransform().Position().XY(),
                                         ExplosionRadius, layerMask, damage, blastSound,
                                         meteorColliders);
}

}  // namespace meteors
