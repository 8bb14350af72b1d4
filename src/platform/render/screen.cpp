/*
 * Each side is clamped on its own: Resize(0, 720) stores 1 x 720.
 */
#include "platform/render/screen.h"

#include <algorithm>

namespace meteors {

void Screen::Resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

}  // namespace meteors
