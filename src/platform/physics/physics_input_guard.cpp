/*
 * Checks numbers on their way to Box2D and returns ones it can work with. The methods for single
 * values go through Clamped or, for angles, a plain finiteness test; whatever has to be replaced
 * goes to Refuse, which counts it and logs the first of its kind. Query replaces nothing and only
 * answers yes or no.
 */
#include "platform/physics/physics_input_guard.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "platform/base/log.h"

namespace meteors {

namespace {

// Indexed by the value of Kind, so the order here must follow the enum, and logged_ needs as many
// entries.
constexpr std::array<std::string_view, 8> kKindNames = {"a position",
                                                        "an angle",
                                                        "a velocity",
                                                        "an angular velocity",
                                                        "a gravity scale",
                                                        "the gravity",
                                                        "a shape's size or offset",
                                                        "a query's point or reach"};

std::string Shown(float value) {
  // The shortest form of a float, with sign and exponent, fits in 32 characters. to_chars writes
  // no terminator, so the string ends at written.ptr.
  char text[32];
  const auto written = std::to_chars(std::begin(text), std::end(text), value);
  return std::string(text, written.ptr);
}

// What the log names for the world's own values.
const std::string kWorld;

}  // namespace

float PhysicsInputGuard::Clamped(float value, float largest, float instead, Kind kind,
                                 const std::string& object) {
  // Comes first because NaN would fail the comparison below and end up as a clamped number. With a
  // largest of 1e6, -3e6 becomes -1e6, while an infinity becomes `instead`.
  if (!std::isfinite(value)) {
    Refuse(kind, object, value);
    return instead;
  }
  if (std::abs(value) <= largest) return value;
  Refuse(kind, object, value);
  return std::copysign(largest, value);
}

void PhysicsInputGuard::Refuse(Kind kind, const std::string& object, float value) {
  // Counted before the early return, so RefusedCount() includes the values that get no line in the
  // log.
  ++refused_;
  bool& logged = logged_[static_cast<std::size_t>(kind)];
  if (logged) return;
  logged = true;
  Log::Error("physics: " + std::string(kKindNames[static_cast<std::size_t>(kind)]) + " of " +
             (object.empty() ? std::string("the world") : "'" + object + "'") + " was " +
             Shown(value) + ", which Box2D cannot take; it was replaced, as are " +
             "any like it from now on, without another line");
}

// Each axis is handled on its own: a NaN in x keeps the body's current x and still takes the new
// y.
b2Vec2 PhysicsInputGuard::Position(Vec2 position, b2Vec2 current, const std::string& object) {
  return {Clamped(position.x, kLargestCoordinate, current.x, Kind::Position, object),
          Clamped(position.y, kLargestCoordinate, current.y, Kind::Position, object)};
}

float PhysicsInputGuard::Angle(float radians, float current, const std::string& object) {
  // A finite angle passes whatever its size; there is no clamp here.
  if (std::isfinite(radians)) return radians;
  Refuse(Kind::Angle, object, radians);
  return current;
}

b2Vec2 PhysicsInputGuard::Velocity(Vec2 velocity, const std::string& object) {
  return {Clamped(velocity.x, kLargestSpeed, 0, Kind::Velocity, object),
          Clamped(velocity.y, kLargestSpeed, 0, Kind::Velocity, object)};
}

float PhysicsInputGuard::AngularVelocity(float radiansPerSecond, const std::string& object) {
  return Clamped(radiansPerSecond, kLargestFactor, 0, Kind::AngularVelocity, object);
}

float PhysicsInputGuard::GravityScale(float scale, const std::string& object) {
  return Clamped(scale, kLargestFactor, 0, Kind::GravityScale, object);
}

b2Vec2 PhysicsInputGuard::Gravity(Vec2 gravity) {
  return {Clamped(gravity.x, kLargestSpeed, 0, Kind::Gravity, kWorld),
          Clamped(gravity.y, kLargestSpeed, 0, Kind::Gravity, kWorld)};
}

Collider2D::Geometry PhysicsInputGuard::Shape(const Collider2D::Geometry& geometry,
                                              const std::string& object) {
  const auto extent = [&](float value) {
    // The lower bound is applied after the clamp and is not counted as a refusal: a size of 0 or
    // -5 quietly becomes kMinExtent.
    return std::max(Clamped(value, kLargestExtent, Collider2D::kMinExtent, Kind::Shape, object),
                    Collider2D::kMinExtent);
  };
  Collider2D::Geometry safe = geometry;
  safe.center = {Clamped(geometry.center.x, kLargestCoordinate, 0, Kind::Shape, object),
                 Clamped(geometry.center.y, kLargestCoordinate, 0, Kind::Shape, object)};
  // Both sizes are treated whatever the kind, so the one the shape does not use is raised to
  // kMinExtent too.
  safe.radius = extent(geometry.radius);
  safe.halfSize = {extent(geometry.halfSize.x), extent(geometry.halfSize.y)};
  return safe;
}

bool PhysicsInputGuard::Query(Vec2 point, float reach) {
  for (const auto& [value, largest] :
       {std::pair{point.x, kLargestCoordinate}, std::pair{point.y, kLargestCoordinate},
        std::pair{reach, kLargestExtent}}) {
    // Written as a negated <= so that NaN, which fails every comparison, is refused as well.
    if (!(std::abs(value) <= largest)) {
      Refuse(Kind::Query, kWorld, value);
      return false;
    }
  }
  return true;
}

}  // namespace meteors
