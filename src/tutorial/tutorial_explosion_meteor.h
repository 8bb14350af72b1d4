#pragma once

#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The tutorial's explosion meteor: it glows as the level's does and, when it dies,
// leaves its blast where the picture was and is hidden, not pooled. It replaces the
// level's ExplosionMeteorController on its object when created.
class TutorialExplosionMeteor : public Component {
 public:
  // Pulses per two seconds of game time.
  float glowingSpeed = 1;
  Ref<SpriteRenderer> meteorBodyRenderer;
  // Carries TutorialAreaExplosion.
  const Template* explosionEffect = nullptr;

  void OnCreate() override;
  void OnFrame() override;
  void Explode();

  static void Describe(TypeBuilder<TutorialExplosionMeteor>& type);
};

}  // namespace meteors
