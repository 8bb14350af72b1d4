#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/math/vec2.h"
#include "platform/physics/collider_2d.h"

namespace meteors {

// Every number the physics world hands Box2D passes through here, so that none can reach
// one of Box2D's assertions, which would end the program. A value that is not finite is
// replaced by a harmless one (0, or what the body has now), and a finite one beyond what
// Box2D's float arithmetic survives is clamped; the first of each kind in a world is logged
// as an error naming the object. Data cannot bring such a value in (each number is held to
// a range when read), so one here is code's arithmetic gone wrong: the game goes on with
// one object misplaced rather than stopping, and the log and RefusedCount() tell of it.
class PhysicsInputGuard {
 public:
  // Far past the data's world extent, and small enough that squares and products of
  // positions, speeds and sizes stay far from a float's limit.
  static constexpr float kLargestCoordinate = 1e6f;
  static constexpr float kLargestSpeed = 1e6f;
  static constexpr float kLargestExtent = 1e6f;
  // Of angular speeds (radians per second) and gravity scales.
  static constexpr float kLargestFactor = 1e6f;

  // `object` names the object the value belongs to in the log.
  b2Vec2 Position(Vec2 position, b2Vec2 current, std::string_view object);
  float Angle(float radians, float current, std::string_view object);
  b2Vec2 Velocity(Vec2 velocity, std::string_view object);
  float AngularVelocity(float radiansPerSecond, std::string_view object);
  float GravityScale(float scale, std::string_view object);
  b2Vec2 Gravity(Vec2 gravity);
  Collider2D::Geometry Shape(const Collider2D::Geometry& geometry, std::string_view object);
  // Whether a query's point and reach can be handed to Box2D; a query with one that cannot
  // finds nothing.
  bool Query(Vec2 point, float reach);

  // How many values were replaced or clamped so far.
  std::size_t RefusedCount() const { return refused_; }

 private:
  enum class Kind {
    Position,
    Angle,
    Velocity,
    AngularVelocity,
    GravityScale,
    Gravity,
    Shape,
    Query
  };

  float Clamped(float value, float largest, float instead, Kind kind, std::string_view object);
  void Refuse(Kind kind, std::string_view object, float value);

  std::array<bool, 8> logged_{};
  std::size_t refused_ = 0;
};

}  // namespace meteors
