/*
 * Works out a scene object's world pose from its local values by climbing the chain of parents. x
 * and y go through a 2D affine matrix, while z and the rotation angle are simply added up. The
 * world setters convert their input to the parent's frame and store local values; the setters then
 * report the change to the owner, whose pose version decides whether the cached world matrix still
 * holds.
 */
#include "platform/scene/transform.h"

#include <cmath>

#include "platform/math/angle.h"
#include "platform/scene/game_object.h"

namespace meteors {

// The result applies `l` first and this map after it, hence parent.Then(local).
Transform::Affine Transform::Affine::Then(const Affine& l) const {
  return {a * l.a + c * l.b, b * l.a + d * l.b,        a * l.c + c * l.d,
          b * l.c + d * l.d, a * l.tx + c * l.ty + tx, b * l.tx + d * l.ty + ty};
}

bool Transform::Affine::Invert(Affine& out) const {
  const float det = a * d - b * c;
  // `out` is left untouched here, so callers test the result before they use it.
  if (det == 0) return false;
  const float inv = 1.0f / det;
  out = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
  return true;
}

Transform::Affine Transform::LocalMatrix() const {
  const float radians = DegreesToRadians(localRotation_);
  const float cos = std::cos(radians), sin = std::sin(radians);
  // Scale comes first, then rotation, then translation: at 90 degrees, scale (2, 1) and position
  // (5, 0), the local point (1, 0) goes to (2, 0), (0, 2) and at last (5, 2).
  return {cos * localScale_.x, sin * localScale_.x, -sin * localScale_.y,
          cos * localScale_.y, localPosition_.x,    localPosition_.y};
}

Transform::Affine Transform::ParentMatrix() const {
  const GameObject* parent = owner_.Parent();
  return parent ? parent->GetTransform().WorldMatrix() : Affine{};
}

Transform::Affine Transform::WorldMatrix() const {
  const std::uint32_t version = owner_.PoseVersion();
  // worldKnown_ covers the first call, when the initial worldVersion_ could match by chance. The
  // matrix includes the ancestors, so the owner's version has to change when one of them moves
  // too.
  if (!worldKnown_ || worldVersion_ != version) {
    world_ = ParentMatrix().Then(LocalMatrix());
    worldVersion_ = version;
    worldKnown_ = true;
  }
  return world_;
}

float Transform::ParentRotation() const {
  const GameObject* parent = owner_.Parent();
  return parent ? parent->GetTransform().Rotation() : 0.0f;
}

float Transform::ParentZ() const {
  const GameObject* parent = owner_.Parent();
  return parent ? parent->GetTransform().Position().z : 0.0f;
}

void Transform::Changed() { owner_.PoseChanged(); }

void Transform::SetLocalPosition(Vec3 position) {
  localPosition_ = position;
  Changed();
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  Changed();
}

void Transform::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  Changed();
}

Vec3 Transform::Position() const {
  const Vec2 xy = ParentMatrix().Apply(localPosition_.XY());
  return {xy.x, xy.y, ParentZ() + localPosition_.z};
}

void Transform::SetPosition(Vec3 position) {
  const Affine parent = ParentMatrix();
  Affine inverse;
  Vec2 local;
  if (parent.Invert(inverse)) {
    local = inverse.Apply(position.XY());
  } else {
    // A parent scaled to nothing in x or y: keep the offset from its origin instead.
    local = {position.x - parent.tx, position.y - parent.ty};
  }
  localPosition_ = {local.x, local.y, position.z - ParentZ()};
  Changed();
}

void Transform::SetPositionX(float x) {
  const Vec3 p = Position();
  SetPosition({x, p.y, p.z});
}

float Transform::Rotation() const { return ParentRotation() + localRotation_; }

void Transform::SetRotation(float degrees) { SetLocalRotation(degrees - ParentRotation()); }

void Transform::Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

void Transform::PointUpAwayFrom(Vec2 v) {
  // atan2(0, -0) is 180 degrees, so without this test a zero vector could turn the object upside
  // down.
  if (v.x == 0 && v.y == 0) return;
  // Up is (-sin a, cos a); it equals -v / |v| when a = atan2(v.x, -v.y).
  SetRotation(RadiansToDegrees(std::atan2(v.x, -v.y)));
}

Vec3 Transform::LossyScale() const {
  const GameObject* parent = owner_.Parent();
  if (!parent) return localScale_;
  const Vec3 p = parent->GetTransform().LossyScale();
  // Rotation is left out: a child turned by 90 degrees under a parent scaled (2, 1) still gets the
  // 2 on its own x.
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec2 Transform::Up() const {
  const float radians = DegreesToRadians(Rotation());
  return {-std::sin(radians), std::cos(radians)};
}

Vec2 Transform::Right() const {
  const float radians = DegreesToRadians(Rotation());
  return {std::cos(radians), std::sin(radians)};
}

void Transform::TranslateOwnAxes(Vec2 distance) {
  const Vec3 p = Position();
  // Both axes are unit vectors in world space, so a parent's scale does not change the distance
  // covered.
  const Vec2 step = Right() * distance.x + Up() * distance.y;
  SetPosition({p.x + step.x, p.y + step.y, p.z});
}

Vec2 Transform::TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  Affine inverse;
  // A scale of zero in x or y leaves no inverse, and a default Vec2 comes back.
  return WorldMatrix().Invert(inverse) ? inverse.Apply(world) : Vec2{};
}

}  // namespace meteors
