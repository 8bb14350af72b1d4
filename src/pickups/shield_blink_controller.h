#pragma once

#include "pickups/shield_controller.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Warns that the shield is about to go: in its last seconds its picture fades in and out,
// faster as the end nears; otherwise the picture shows fully.
class ShieldBlinkController : public Component {
 public:
  // Seconds left at which the blinking starts.
  float warningTime = 2;
  // Blinks a second at the start of the warning, and at its end.
  float firstBlinks = 2;
  float lastBlinks = 6;
  // Alpha at the dimmest point of a blink.
  float dimAlpha = 0.15f;

  // On this object, found before the first frame.
  Ref<ShieldController> shield;
  Ref<SpriteRenderer> picture;

  void OnStart() override;
  void OnFrame() override;

  static void Describe(TypeBuilder<ShieldBlinkController>& type);
};

}  // namespace meteors
