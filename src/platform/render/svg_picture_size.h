#pragma once

#include <optional>
#include <string>

#include "platform/math/vec2.h"

namespace meteors {

// The size of an SVG picture in its own pixels: the root element's viewBox, or its width
// and height attributes when it has no viewBox. Sprites are sized from it.
class SvgPictureSize {
 public:
  // nullopt when the file cannot be read or names no positive size.
  static std::optional<Vec2> Read(const std::string& file);
  static std::optional<Vec2> Parse(const std::string& text);
};

}  // namespace meteors
