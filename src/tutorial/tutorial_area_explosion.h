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

// The blast of a tutorial explosion: once, before its first frame, every tutorial meteor
// of the searched layers within `ExplosionRadius` takes damage far above any meteor's
// health and breaks, large or solid alike; an explosion meteor among them blasts in turn.
// It replaces the level's ExplosionAreaEffect on its object when created.
class TutorialAreaExplosion : public Component {
 public:
  float ExplosionRadius = 2.5f;
  LayerMask layerMask;
  // Fixed, not set in data.
  int damage = 9000;
  // What the blast found; room for as many meteors as the level's pools hold together.
  ListWithRoom<Ref<Collider2D>, 64> meteorColliders;
  // Played once, with the blast.
  SoundClip blastSound;

  void OnCreate() override;
  void OnStart() override;

  static void Describe(TypeBuilder<TutorialAreaExplosion>& type);
};

}  // namespace meteors
