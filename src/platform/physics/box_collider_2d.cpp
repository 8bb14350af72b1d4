/*
 * Describes a rectangle to the collider base class, which is told of a new size only when the size
 * really changes.
 */
#include "platform/physics/box_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/data/data_limits.h"

namespace meteors {

namespace {
const TypeRegistration<BoxCollider2D> registration;
}  // namespace

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& type) {
  DescribeCommon(type);
  type.Field<&BoxCollider2D::size_>("size").Within(0, DataLimits::kWorldExtent);
}

void BoxCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  GeometryChanged();
}

Collider2D::Geometry BoxCollider2D::ScaledGeometry(Vec2 scale) const {
  Geometry geometry;
  geometry.kind = Geometry::Kind::Box;
  geometry.center = {Offset().x * scale.x, Offset().y * scale.y};
  // A mirrored scale still gives a positive size: width 2 at scale -3 has half width 3. A zero
  // size or scale ends at kMinExtent.
  geometry.halfSize = {std::max(std::abs(size_.x * scale.x) / 2, kMinExtent),
                       std::max(std::abs(size_.y * scale.y) / 2, kMinExtent)};
  return geometry;
}

}  // namespace meteors
