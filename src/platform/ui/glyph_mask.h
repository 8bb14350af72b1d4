#pragma once

#include <cstdint>
#include <vector>

namespace meteors {

// Coverage of drawn text, one byte per pixel (0 empty, 255 full), rows from the top.
struct GlyphMask {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;

  std::uint8_t At(int x, int y) const {
    return coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)];
  }
};

}  // namespace meteors
