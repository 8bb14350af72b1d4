#pragma once

#include <cstdint>

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace meteors {

class GameObject;

// Position, rotation about z (degrees, counter-clockwise) and scale of a scene object,
// relative to its parent. The game is flat: rotation is a single angle, and world z is
// the parent's z plus the local z, so a scale whose z is 0 (meteors use (s, s, 0))
// never has to be inverted.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position);
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale);

  Vec3 Position() const;
  void SetPosition(Vec3 position);
  // Keeps y and z: a sideways jump.
  void SetPositionX(float x);
  float Rotation() const;
  void SetRotation(float degrees);
  // Adds to the present rotation about the object's own z axis.
  void Rotate(float degrees);
  // Turns the object so that its up axis points opposite to the vector; a zero vector
  // leaves the rotation as it is.
  void PointUpAwayFrom(Vec2 vector);
  // The product of the scales up the hierarchy, axis by axis.
  Vec3 LossyScale() const;

  // Unit vectors of the object's own axes in world space; scale does not lengthen them.
  Vec2 Up() const;
  Vec2 Right() const;
  // Moves along the object's own axes by the given distances (rotation only, no scale).
  void TranslateOwnAxes(Vec2 distance);

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  GameObject& Owner() const { return owner_; }

 private:
  friend class GameObject;
  friend class World;
  friend class CopyRecycler;

  // Maps local points of this object to world points.
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine Then(const Affine& local) const;
    bool Invert(Affine& out) const;
  };
  Affine LocalMatrix() const;
  Affine WorldMatrix() const;
  Affine ParentMatrix() const;
  float ParentRotation() const;
  float ParentZ() const;
  void Changed();

  GameObject& owner_;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  // Asked for many times a frame and changed a few: kept with the owner's pose version
  // it was worked out for.
  mutable Affine world_;
  mutable std::uint32_t worldVersion_ = 0;
  mutable bool worldKnown_ = false;
};

}  // namespace meteors
