#include "meteors/explosion_area_effect.h"

#include "meteors/blast_area.h"
#include "meteors/meteor_health_manager.h"
#include "platform/data/type_builder.h"

namespace meteors {

namespace {

const TypeRegistration<ExplosionAreaEffect> registration;

// As many meteors as the level's pools hold together; a blast that finds more grows it.
constexpr std::size_t kRoomForFinds = 64;

}  // namespace

ExplosionAreaEffect::ExplosionAreaEffect(const ExplosionAreaEffect& other)
    : Component(other),
      ExplosionRadius(other.ExplosionRadius),
      layerMask(other.layerMask),
      damage(other.damage),
      meteorColliders(other.meteorColliders),
      blastSound(other.blastSound) {
  meteorColliders.reserve(kRoomForFinds);
}

void ExplosionAreaEffect::Describe(TypeBuilder<ExplosionAreaEffect>& type) {
  type.Field<&ExplosionAreaEffect::ExplosionRadius>("ExplosionRadius")
      .Field<&ExplosionAreaEffect::layerMask>("layerMask")
      .Field<&ExplosionAreaEffect::blastSound>("blastSound");
}

void ExplosionAreaEffect::OnStart() {
  BlastArea<MeteorHealthManager>(GetTransform().Position().XY(), ExplosionRadius, layerMask, damage,
                                 blastSound, meteorColliders);
}

}  // namespace meteors
