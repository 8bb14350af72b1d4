#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstddef>
#include <string>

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

  // `object` names the object the value belongs to in the log. It is a reference, read
  // only for the log: handing over an object's name then costs no read of the object.
  b2Vec2 Position(Vec2 position, b2Vec2 current, const std::string& object);
  float Angle(float radians, float current, const std::string& object);
  b2Vec2 Velocity(Vec2 velocity, const std::string& object);
  float AngularVelocity(float radiansPerSecond, const std::string& object);
  float GravityScale(float scale, const std::string& object);
  b2Vec2 Gravity(Vec2 gravity);
  Collider2D::Geometry Shape(const Collider2D::Geometry& geometry, const std::string& object);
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

  float Clamped(float value, float largest, float instead, Kind kind, const std::string& object);
  void Refuse(Kind kind, const std::string& object, float value);

  std::array<bool, 8> logged_{};
  std::size_t refused_ = 0;
};

}  // namespace meteors
