/*
 * The static calls forward to the running engine's screen, while Resize acts on its own object:
 * Resize(0, 960) leaves it 1 x 960.
 */
#include "platform/render/screen.h"

#include <algorithm>

#include "platform/runtime/engine.h"

namespace meteors {

int Screen::Width() { return Engine::Current().GetScreen().width_; }

int Screen::Height() { return Engine::Current().GetScreen().height_; }

void Screen::SetSize(int width, int height) { Engine::Current().GetScreen().Resize(width, height); }

void Screen::Resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

}  // namespace meteors
