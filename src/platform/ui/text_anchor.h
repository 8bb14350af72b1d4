#pragma once

#include <array>
#include <string_view>

#include "platform/data/field_codec.h"

namespace meteors {

// Where a text sits in its rectangle, and how its lines line up.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array<std::string_view, 9> names{
      "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
      "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};

// 0 left, 1 centre, 2 right.
constexpr int HorizontalPlace(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }
// 0 upper, 1 middle, 2 lower.
constexpr int VerticalPlace(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

}  // namespace meteors
