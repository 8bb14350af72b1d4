#include "tutorial/tutorial_area_explosion.h"

#include "meteors/explosion_area_effect.h"
#include "platform/audio/sound_player.h"
#include "platform/data/type_builder.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/engine.h"
#include "progress/audio_manager.h"
#include "tutorial/tutorial_meteor_health_manager.h"

namespace meteors {

namespace {

const TypeRegistration<TutorialAreaExplosion> registration;

constexpr float kFullVolume = 1.0f;

}  // namespace

void TutorialAreaExplosion::Describe(TypeBuilder<TutorialAreaExplosion>& type) {
  type.Field<&TutorialAreaExplosion::ExplosionRadius>("ExplosionRadius")
      .Field<&TutorialAreaExplosion::layerMask>("layerMask")
      .Field<&TutorialAreaExplosion::blastSound>("blastSound");
}

void TutorialAreaExplosion::OnCreate() {
  if (auto* twin = GetComponent<ExplosionAreaEffect>()) Object().RemoveComponent(*twin);
}

void TutorialAreaExplosion::OnStart() {
  if (auto* player = AudioManager::Instance().GetComponent<SoundPlayer>()) {
    player->PlayOneShot(&blastSound, kFullVolume);
  }
  Engine::Current().GetPhysics().OverlapCircle(GetTransform().Position().XY(), ExplosionRadius,
                                               layerMask, meteorColliders);
  for (const Ref<Collider2D>& entry : meteorColliders) {
    const Collider2D* collider = entry.Get();
    if (!collider) continue;
    if (auto* health = collider->Object().GetComponent<TutorialMeteorHealthManager>()) {
      health->ManageHealth(damage);
    }
  }
}

}  // namespace meteors
