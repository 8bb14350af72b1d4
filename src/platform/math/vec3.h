/*
 * A plain triple of floats whose conversions to and from Vec2 handle the third component
 * explicitly.
 */
#pragma once

#include "platform/math/vec2.h"

namespace meteors {

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Sets z to 0, so XY() followed by this constructor loses the original z.
  constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;

  constexpr Vec2 XY() const { return {x, y}; }
};

}  // namespace meteors
