#pragma once

#include "meteors/meteor_data.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Spins the meteor's picture at meteorSpeed x 100 degrees per second of game time, in a
// direction drawn once per object (a pooled meteor keeps it in later lives). It does not
// depend on the fall, so a held meteor keeps spinning.
class MeteorRotationController : public Component {
 public:
  // Degrees per second, recomputed every frame from the speed.
  float rotationSpeed = 0;
  // +1 counter-clockwise, -1 clockwise.
  int zRotation = 1;
  // On this object or the nearest parent that has one, found before the first frame.
  Ref<MeteorData> meteorData;

  void OnStart() override;

  static void Describe(TypeBuilder<MeteorRotationController>& type);
  void OnFrame() override;
};

}  // namespace meteors
