/*
 * Runs BlastArea once at the explosion's position with MeteorHealthManager as the health type, so
 * the damage takes the same path as a collision's.
 */
#include "meteors/explosion_area_effect.h"

#include "meteors/blast_area.h"
#include "meteors/meteor_health_manager.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"

namespace meteors {

namespace {

const TypeRegistration<ExplosionAreaEffect> registration;

}  // namespace

void ExplosionAreaEffect::Describe(TypeBuilder<ExplosionAreaEffect>& type) {
  type.Field<&ExplosionAreaEffect::ExplosionRadius>("ExplosionRadius")
      .Within(0, DataLimits::kWorldExtent)
      .Field<&ExplosionAreaEffect::layerMask>("layerMask")
      .Field<&ExplosionAreaEffect::blastSound>("blastSound");
}

// A fresh Large meteor has health 3; 3 - 9000 is far below 1, so ManageHealth runs its death
// handler at once.
void ExplosionAreaEffect::OnStart() {
  BlastArea<MeteorHealthManager>(GetWorld(), GetTransform().Position().XY(), ExplosionRadius,
                                 layerMask, damage, blastSound, meteorColliders);
}

}  // namespace meteors
