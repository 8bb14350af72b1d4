#pragma once

#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Turns one of the black hole's pictures at a steady rate of game time, so the swirl
// reads as turning and stands still while the game is paused.
class BlackHoleSwirlController : public Component {
 public:
  // Degrees per second; negative turns clockwise.
  float degreesPerSecond = -120;

  void OnFrame() override;

  static void Describe(TypeBuilder<BlackHoleSwirlController>& type);
};

}  // namespace meteors
