#pragma once

namespace meteors {

// Linear RGBA with components in [0, 1].
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
};

}  // namespace meteors
