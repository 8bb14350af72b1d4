/*
 * Describes a circle to the collider base class, which is told of a new radius only when the
 * radius really changes.
 */
#include "platform/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/data/data_limits.h"

namespace meteors {

namespace {
const TypeRegistration<CircleCollider2D> registration;
}  // namespace

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& type) {
  DescribeCommon(type);
  type.Field<&CircleCollider2D::radius_>("radius").Within(0, DataLimits::kWorldExtent);
}

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  GeometryChanged();
}

Collider2D::Geometry CircleCollider2D::ScaledGeometry(Vec2 scale) const {
  Geometry geometry;
  geometry.kind = Geometry::Kind::Circle;
  geometry.center = {Offset().x * scale.x, Offset().y * scale.y};
  // A circle stays a circle under uneven scale, so the larger axis decides: radius 0.5 at scale
  // (2, -3) becomes 1.5.
  const float factor = std::max(std::abs(scale.x), std::abs(scale.y));
  geometry.radius = std::max(std::abs(radius_) * factor, kMinExtent);
  return geometry;
}

}  // namespace meteors
