#pragma once

#include "platform/data/type_builder.h"
#include "platform/scene/component.h"

namespace meteors {

// Spins a star's picture about its own z axis. It sits on the sprite child, so the spin
// never turns the axes the star's motion follows. The sense is drawn once per component:
// a pooled star keeps it in later lives.
class StarRotationController : public Component {
 public:
  // Degrees per second of game time.
  float rotationSpeed = 300;
  // +1 counter-clockwise, -1 clockwise.
  float zDirection = 1;

  void OnCreate() override;
  void OnFrame() override;

  static void Describe(TypeBuilder<StarRotationController>& type);
};

}  // namespace meteors
