#include "meteors/explosion_area_effect.h"

#include "meteors/meteor_health_manager.h"
#include "platform/audio/sound_player.h"
#include "platform/data/type_builder.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/engine.h"
#include "progress/audio_manager.h"

namespace meteors {

namespace {

const TypeRegistration<ExplosionAreaEffect> registration;

constexpr float kFullVolume = 1.0f;

}  // namespace

void ExplosionAreaEffect::Describe(TypeBuilder<ExplosionAreaEffect>& type) {
  type.Field<&ExplosionAreaEffect::ExplosionRadius>("ExplosionRadius")
      .Field<&ExplosionAreaEffect::layerMask>("layerMask")
      .Field<&ExplosionAreaEffect::blastSound>("blastSound");
}

void ExplosionAreaEffect::OnStart() {
  // Without the AudioManager's player (a bare test world) the blast is silent.
  if (auto* player = AudioManager::Instance().GetComponent<SoundPlayer>()) {
    player->PlayOneShot(&blastSound, kFullVolume);
  }
  Engine::Current().GetPhysics().OverlapCircle(GetTransform().Position().XY(), ExplosionRadius,
                                               layerMask, meteorColliders);
  for (const Ref<Collider2D>& entry : meteorColliders) {
    const Collider2D* collider = entry.Get();
    if (!collider) continue;
    if (auto* health = collider->Object().GetComponent<MeteorHealthManager>()) {
      health->ManageHealth(damage);
    }
  }
}

}  // namespace meteors
