/*
 * Pairs an SDL surface with a software renderer that draws into it, so PixelAt reads the drawn
 * pixels straight from memory.
 */
#include "platform/render/offscreen_canvas.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace meteors {

OffscreenCanvas::OffscreenCanvas(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                            SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    // The message is copied before another SDL call can replace it. The destructor does not run
    // when a constructor throws, so the surface is freed here.
    const std::string why = SDL_GetError();
    SDL_FreeSurface(surface_);
    throw std::runtime_error("cannot draw off screen: " + why);
  }
}

OffscreenCanvas::~OffscreenCanvas() {
  // The renderer draws into the surface, so it goes first.
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

int OffscreenCanvas::Width() const { return surface_->w; }

int OffscreenCanvas::Height() const { return surface_->h; }

std::uint32_t OffscreenCanvas::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
    throw std::out_of_range("pixel outside the canvas");
  }
  // Rows lie pitch bytes apart, so the row is found in bytes before x counts whole pixels.
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}  // namespace meteors
