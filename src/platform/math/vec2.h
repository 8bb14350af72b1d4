/*
 * A plain pair of floats with value arithmetic, passed and returned by copy.
 */
#pragma once

#include <cmath>

namespace meteors {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Compares exactly, without a tolerance, so a tiny rounding difference counts as a change; -0
  // equals 0.
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::hypot(x, y); }
  // A zero vector stays zero rather than turning into NaNs.
  Vec2 Normalized() const {
    const float length = Length();
    return length > 0 ? Vec2{x / length, y / length} : Vec2{};
  }
};

}  // namespace meteors
