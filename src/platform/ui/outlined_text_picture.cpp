#include "platform/ui/outlined_text_picture.h"

#include <SDL.h>

#include <cmath>
#include <utility>

namespace meteors {

namespace {

// Over a picture whose colour is already multiplied by its alpha.
SDL_BlendMode Premultiplied() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

void Tint(SDL_Texture* texture, const std::uint8_t (&rgba)[4]) {
  SDL_SetTextureColorMod(texture, rgba[0], rgba[1], rgba[2]);
  SDL_SetTextureAlphaMod(texture, rgba[3]);
}

}  // namespace

bool OutlinedTextPicture::Supported(SDL_Renderer& renderer) {
  if (SDL_RenderTargetSupported(&renderer) != SDL_TRUE) return false;
  SDL_Texture* probe =
      SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
  if (!probe) return false;
  const bool blends = SDL_SetTextureBlendMode(probe, Premultiplied()) == 0;
  SDL_DestroyTexture(probe);
  return blends;
}

void OutlinedTextPicture::DrawPasses(SDL_Renderer& renderer, SDL_Texture* glyphs, const Look& look,
                                     float x, float y, float width, float height) {
  if (look.outline[3] > 0) {
    Tint(glyphs, look.outline);
    // The corners and the sides, so the ring is closed and thin strokes read over any
    // background.
    for (const auto& [sx, sy] :
         {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const SDL_FRect shifted{x + static_cast<float>(sx) * look.dx,
                              y - static_cast<float>(sy) * look.dy, width, height};
      SDL_RenderCopyF(&renderer, glyphs, nullptr, &shifted);
    }
  }
  Tint(glyphs, look.fill);
  const SDL_FRect target{x, y, width, height};
  SDL_RenderCopyF(&renderer, glyphs, nullptr, &target);
}

OutlinedTextPicture::OutlinedTextPicture(SDL_Renderer& renderer) : renderer_(renderer) {}

OutlinedTextPicture::~OutlinedTextPicture() {
  if (picture_) SDL_DestroyTexture(picture_);
}

bool OutlinedTextPicture::Draw(SDL_Texture* glyphs, int width, int height, const Look& look,
                               float x, float y) {
  if ((!composed_ || !(look == composedLook_)) && !Compose(glyphs, width, height, look)) {
    return false;
  }
  const SDL_FRect target{x - static_cast<float>(marginX_), y - static_cast<float>(marginY_),
                         static_cast<float>(pictureWidth_), static_cast<float>(pictureHeight_)};
  SDL_RenderCopyF(&renderer_, picture_, nullptr, &target);
  return true;
}

bool OutlinedTextPicture::Compose(SDL_Texture* glyphs, int width, int height, const Look& look) {
  composed_ = false;
  // Whole-pixel margins keep every pass at the same sub-pixel place as on the screen.
  const int marginX = static_cast<int>(std::ceil(std::abs(look.dx)));
  const int marginY = static_cast<int>(std::ceil(std::abs(look.dy)));
  const int pictureWidth = width + 2 * marginX;
  const int pictureHeight = height + 2 * marginY;
  if (!picture_ || pictureWidth != pictureWidth_ || pictureHeight != pictureHeight_) {
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 pictureWidth, pictureHeight);
    if (!picture_ || SDL_SetTextureBlendMode(picture_, Premultiplied()) != 0) {
      if (picture_) SDL_DestroyTexture(picture_);
      picture_ = nullptr;
      return false;
    }
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
    pictureWidth_ = pictureWidth;
    pictureHeight_ = pictureHeight;
  }
  SDL_Texture* const output = SDL_GetRenderTarget(&renderer_);
  if (SDL_SetRenderTarget(&renderer_, picture_) != 0) return false;
  Uint8 r, g, b, a;
  SDL_GetRenderDrawColor(&renderer_, &r, &g, &b, &a);
  SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 0);
  SDL_RenderClear(&renderer_);
  SDL_SetRenderDrawColor(&renderer_, r, g, b, a);
  DrawPasses(renderer_, glyphs, look, static_cast<float>(marginX), static_cast<float>(marginY),
             static_cast<float>(width), static_cast<float>(height));
  SDL_SetRenderTarget(&renderer_, output);
  marginX_ = marginX;
  marginY_ = marginY;
  composed_ = true;
  composedLook_ = look;
  ++compositions_;
  return true;
}

}  // namespace meteors
