#pragma once

#include "platform/physics/collider_2d.h"

namespace meteors {

// A rectangle centred on the offset, turned with its object; width and height are scaled
// by the object's world scale x and y.
class BoxCollider2D : public Collider2D {
 public:
  static void Describe(TypeBuilder<BoxCollider2D>& type);

  Vec2 Size() const { return size_; }
  // Applied to the shape at once; contacts already touching are kept.
  void SetSize(Vec2 size);

  Geometry ScaledGeometry(Vec2 scale) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace meteors
