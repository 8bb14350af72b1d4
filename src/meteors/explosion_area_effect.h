#pragma once

#include <vector>

#include "platform/audio/sound_clip.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The blast of an explosion: once, before the explosion's first frame, every meteor of
// the searched layers within `ExplosionRadius` takes damage far above any meteor's health,
// and so dies the usual way: pieces, score, and for an explosion meteor a blast of its
// own, which chains. A collider found without a MeteorHealthManager is passed over.
class ExplosionAreaEffect : public Component {
 public:
  // World units around the explosion's position.
  float ExplosionRadius = 2.5f;
  // Which layers count as meteors.
  LayerMask layerMask;
  // Fixed, not set in data.
  int damage = 9000;
  // What the blast found, in the order the query returned it.
  std::vector<Ref<Collider2D>> meteorColliders;
  // Played once, with the blast, on the AudioManager's player.
  SoundClip blastSound;

  ExplosionAreaEffect() = default;
  // A copy is made with room for what its blast will find, so that the first blast of a
  // copy allocates nothing (later ones reuse the room, also after the copy is recycled).
  ExplosionAreaEffect(const ExplosionAreaEffect& other);
  ExplosionAreaEffect& operator=(const ExplosionAreaEffect& other) = default;

  void OnStart() override;

  static void Describe(TypeBuilder<ExplosionAreaEffect>& type);
};

}  // namespace meteors
