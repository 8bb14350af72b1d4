#pragma once

#include "platform/math/vec2.h"
#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Drifts a decoration across the sky behind a menu: it moves at a steady velocity and
// spins, and once it has left the main camera's view by `margin` world units it comes back
// in on the opposite side, so the sky never empties whatever the screen's shape. It has no
// collider, so no touch reaches it.
class SkyDriftController : public Component {
 public:
  // World units per second.
  Vec2 velocity{-0.4f, -0.25f};
  float spinDegreesPerSecond = 12;
  float margin = 1.5f;

  void OnFrame() override;

  static void Describe(TypeBuilder<SkyDriftController>& type);
};

}  // namespace meteors
