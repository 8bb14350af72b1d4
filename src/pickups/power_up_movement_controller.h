#pragma once

#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;

// A pickup's fall: every frame, speed x frame time along its own down axis (straight down
// for a pickup spawned unrotated), so it stands still while the game is paused.
class PowerUpMovementController : public Component {
 public:
  // World units per second.
  float speed = 2;

  void OnFrame() override;

  static void Describe(TypeBuilder<PowerUpMovementController>& type);
};

}  // namespace meteors
