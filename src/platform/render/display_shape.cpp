/*
 * Picks fullscreen for a display taller than wide, or smaller than the window on both sides.
 */
#include "platform/render/display_shape.h"

namespace meteors {

bool DisplayShape::WantsFullscreen(int windowWidth, int windowHeight) const {
  const bool portrait = height > width;
  const bool smallerThanTheWindow = width < windowWidth && height < windowHeight;
  return portrait || smallerThanTheWindow;
}

}  // namespace meteors
