#pragma once

#include <vector>

#include "platform/audio/sound_clip.h"
#include "platform/math/vec2.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"
#include "progress/audio_manager.h"

namespace meteors {

// What a blast in `world` does, in the level and in the tutorial alike: its sound once,
// then `damage` to the `Health` component (the level's or the tutorial's health manager)
// of every collider of `layers` within `radius`, in the order the query returns them; one
// gone by then, or without that component, is passed over. `found` keeps the colliders.
template <class Health>
void BlastArea(World& world, Vec2 at, float radius, LayerMask layers, int damage,
               const SoundClip& sound, std::vector<Ref<Collider2D>>& found) {
  AudioManager::Instance(world).PlayOneShot(sound);
  world.GetFacilities().GetPhysics().OverlapCircle(at, radius, layers, found);
  for (const Ref<Collider2D>& entry : found) {
    const Collider2D* collider = entry.Get();
    if (!collider) continue;
    if (auto* health = collider->Object().GetComponent<Health>()) health->ManageHealth(damage);
  }
}

}  // namespace meteors
