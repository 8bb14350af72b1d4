#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math/vec2.h"

namespace meteors {

// An SVG picture cut to a part of itself: the same text with a root that shows only that
// part, `width` x `height` pixels large, so that a rasterizer makes the pixels of the part
// alone. The part is in the picture's own pixels (those SvgPictureSize gives), from its
// top-left corner; it may reach past the picture, where it is transparent.
class SvgPart {
 public:
  // nullopt when the root cannot be read, or the text holds a percentage: a length relative
  // to the shown area would change with it.
  static std::optional<std::string> Cut(std::string_view svg, Vec2 origin, Vec2 size, int width,
                                        int height);
};

}  // namespace meteors
