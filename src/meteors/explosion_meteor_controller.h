#pragma once

#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The explosion meteor's glow and its end. Every frame the body's tint pulses between
// red and its own colours on the game clock; when the meteor dies its death handler calls
// Explode, which leaves an explosion where the picture was and puts the meteor away.
class ExplosionMeteorController : public Component {
 public:
  // Pulses per two seconds of game time.
  float glowingSpeed = 1;
  // The body's sprite, tinted by the glow.
  Ref<SpriteRenderer> meteorBodyRenderer;
  // Carries the blast; copied directly, never pooled.
  const Template* explosionEffect = nullptr;

  void OnFrame() override;
  // The explosion at the first child's position, with no rotation, then back to the pool.
  void Explode();

  static void Describe(TypeBuilder<ExplosionMeteorController>& type);
};

}  // namespace meteors
