#pragma once

#include <cstdint>

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/math/vec2.h"
#include "platform/scene/component.h"

class b2Fixture;

namespace meteors {

class PhysicsWorld;
class Rigidbody2D;
struct PhysicsBody;

// A shape on its object's layer, solid or a trigger area (a trigger reports overlaps and
// blocks nothing). It is in the physics world while enabled on an object active in the
// hierarchy: deactivation takes it out of contacts and queries at once, and activation
// brings it back where the object stands (an overlap it comes back into is a new begin).
//
// The shape follows the object's world pose and scale: the offset and the size are in the
// object's own units, scaled by its world scale in x and y (z plays no part, so a scale of
// (s, s, 0) works). With a Rigidbody2D on the same object the shape rides on that body.
// Without one it gets a body of its own that follows the object: a static one for a solid
// collider, a weightless dynamic one for a trigger so that a trigger moved by position
// still meets other colliders without bodies. Two solid colliders without bodies never
// meet; colliders of one object never meet each other.
class Collider2D : public Component {
 public:
  // Shapes never shrink below this, so that a scale of 0 still leaves a valid shape.
  static constexpr float kMinExtent = 0.001f;

  // The shape in its object's frame with the object's scale applied.
  struct Geometry {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vec2 center;
    float radius = 0;  // circles
    Vec2 halfSize;     // boxes
  };

  Collider2D() = default;
  Collider2D(const Collider2D& other);
  // Only a copy starts outside the physics world; reused memory is copied into anew.
  Collider2D& operator=(const Collider2D&) = delete;
  ~Collider2D() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  // The body this shape rides on, when it is on its object's Rigidbody2D.
  Rigidbody2D* AttachedRigidbody() const;
  // Whether the world point lies inside the shape as it stands now.
  bool OverlapPoint(Vec2 point) const;

  virtual Geometry ScaledGeometry(Vec2 scale) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  template <class T>
  static void DescribeCommon(TypeBuilder<T>& type) {
    type.template Field<&Collider2D::isTrigger_>("isTrigger")
        .template Field<&Collider2D::offset_>("offset")
        .Within(-DataLimits::kWorldExtent, DataLimits::kWorldExtent);
  }
  // The shape's size changed: the physics world rebuilds it in place.
  void GeometryChanged();

 private:
  friend class ContactBuffer;
  friend class PhysicsWorld;

  void OnRemoved() override;

  bool isTrigger_ = false;
  Vec2 offset_;

  PhysicsWorld* physics_ = nullptr;
  PhysicsBody* body_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  std::uint64_t serial_ = 0;  // order of entry into the physics world
};

}  // namespace meteors
