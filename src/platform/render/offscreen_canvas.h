#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;

namespace meteors {

// Pixels in memory with a software SDL renderer on them: frames drawn without a window
// or a display (a headless run's screenshot, tests of what is drawn).
class OffscreenCanvas {
 public:
  // Throws std::runtime_error with SDL's reason when the memory cannot be had.
  OffscreenCanvas(int width, int height);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  SDL_Renderer& SdlRenderer() const { return *renderer_; }
  int Width() const;
  int Height() const;
  // 0xAARRGGBB of a pixel, (0, 0) being the top-left one.
  std::uint32_t PixelAt(int x, int y) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace meteors
