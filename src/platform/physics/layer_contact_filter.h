#pragma once

#include <box2d/box2d.h>

namespace meteors {

// Lets two shapes meet when their objects' layers collide in the project's matrix. It
// reads the layers as they are when Box2D asks, which happens inside a step only, so a
// layer written at run time counts from the next step on. Shapes of one object never meet.
class LayerContactFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

}  // namespace meteors
