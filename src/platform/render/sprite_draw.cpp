/*
 * Sends one quad to SDL and measures how much of the output it covers.
 */
#include "platform/render/sprite_draw.h"

#include <SDL.h>

#include <algorithm>

namespace meteors {

void SpriteDraw::Issue(SDL_Renderer& renderer) const {
  // Tint and alpha stay set on the texture, so each draw sets both, even to 255, or it would
  // inherit the last draw's.
  SDL_SetTextureColorMod(texture, red, green, blue);
  SDL_SetTextureAlphaMod(texture, alpha);
  if (opaque) {
    SDL_SetTextureBlendMode(texture,
                            alpha == SDL_ALPHA_OPAQUE ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  const SDL_FRect target{x, y, width, height};
  int flip = SDL_FLIP_NONE;
  if (flipHorizontal) flip |= SDL_FLIP_HORIZONTAL;
  if (flipVertical) flip |= SDL_FLIP_VERTICAL;
  // The null source takes the whole texture; the null centre turns it about the middle of the
  // target.
  SDL_RenderCopyExF(&renderer, texture, nullptr, &target, clockwiseDegrees, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

double SpriteDraw::PixelsOn(int screenWidth, int screenHeight) const {
  const double left = std::max(0.0, static_cast<double>(x));
  const double right = std::min(static_cast<double>(screenWidth), static_cast<double>(x) + width);
  const double top = std::max(0.0, static_cast<double>(y));
  const double bottom =
      std::min(static_cast<double>(screenHeight), static_cast<double>(y) + height);
  // A 200-wide draw at x -50 on a 100-wide screen counts 100 columns. Clamping each side stops two
  // negative extents from multiplying into a positive area.
  return std::max(0.0, right - left) * std::max(0.0, bottom - top);
}

}  // namespace meteors
