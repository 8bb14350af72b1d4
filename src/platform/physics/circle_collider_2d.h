#pragma once

#include "platform/physics/collider_2d.h"

namespace meteors {

// A circle around the offset. Its radius is scaled by the larger of the object's world
// scale x and y (in size), so a non-uniform scale keeps the circle round.
class CircleCollider2D : public Collider2D {
 public:
  static void Describe(TypeBuilder<CircleCollider2D>& type);

  float Radius() const { return radius_; }
  // Applied to the shape at once; contacts already touching are kept.
  void SetRadius(float radius);

  Geometry ScaledGeometry(Vec2 scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace meteors
