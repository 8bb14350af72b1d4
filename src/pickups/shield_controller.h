#pragma once

#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Keeps the shield's time: every switch-on starts a full life span, each further pickup
// adds one more, and when the time is used up the shield switches its own object off.
// Meteors break on its collider through their own contact handling. The countdown runs on
// frame time, so it stands still while the game is paused.
class ShieldController : public Component {
 public:
  // Seconds of one activation, and of each extension.
  float lifeSpan = 8;
  float currentLifeSpan = 0;

  void OnEnable() override;
  void OnFrame() override;

  void AddMoreLifeSpan();

  static void Describe(TypeBuilder<ShieldController>& type);
};

}  // namespace meteors
