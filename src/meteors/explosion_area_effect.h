#pragma once

#include "platform/audio/sound_clip.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/scene/component.h"
#include "platform/scene/list_with_room.h"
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
  // What the blast found, in the order the query returned it; room for as many meteors as
  // the level's pools hold together (20 + 32 + 4 + 8).
  ListWithRoom<Ref<Collider2D>, 64> meteorColliders;
  // Played once, with the blast, on the AudioManager's player.
  SoundClip blastSound;

  void OnStart() override;

  static void Describe(TypeBuilder<ExplosionAreaEffect>& type);
};

}  // namespace meteors
