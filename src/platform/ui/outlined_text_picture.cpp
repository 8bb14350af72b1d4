/*
 * Draws text and its outline as one texture that is composed on the CPU and reused from frame to
 * frame. Draw calls Compose and Upload when the look differs from the last one composed or no
 * upload has succeeded yet; otherwise it only copies the texture to the renderer. Compose lays
 * eight shifted copies of the glyph mask under the unshifted one and stores straight, not
 * premultiplied, colour. The margins Upload keeps let Draw place the enlarged picture so that the
 * glyphs land where asked.
 */
#include "platform/ui/outlined_text_picture.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace meteors {

namespace {

// The corners and the sides, so the ring is closed and thin strokes read over any
// background; y up, as the outline's distance is given.
constexpr std::array<std::pair<int, int>, 8> kOutlineSides{
    {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

// The mask copied with its top-left at (left, top) of the picture, as GL draws the copy:
// the pixels whose centre the quad covers, each sampled linearly with the texels clamped
// to the mask's edge.
class ShiftedMask {
 public:
  ShiftedMask(const GlyphMask& mask, float left, float top) : mask_(mask) {
    // A centre x + 0.5 is covered from left up to, not including, left + width.
    firstColumn_ = static_cast<int>(std::ceil(left - 0.5f));
    // With left 1.5 and width 3 the columns are ceil(1) = 1 up to, not including, ceil(4) = 4.
    endColumn_ = static_cast<int>(std::ceil(left + static_cast<float>(mask.width) - 0.5f));
    firstRow_ = static_cast<int>(std::ceil(top - 0.5f));
    endRow_ = static_cast<int>(std::ceil(top + static_cast<float>(mask.height) - 0.5f));
    // Pixel x samples the mask at x - left, split into a whole shift and a fraction. With left
    // 1.25 the shift is -2 and the weight 0.75, so pixel 2 mixes a quarter of texel 0 with three
    // quarters of texel 1.
    const float x = std::floor(-left);
    const float y = std::floor(-top);
    shiftX_ = static_cast<int>(x);
    shiftY_ = static_cast<int>(y);
    weightX_ = -left - x;
    weightY_ = -top - y;
  }

  // Coverage from 0 to 1 at picture pixel (x, y).
  float At(int x, int y) const {
    // Without this test the clamping in Texel would smear the mask's edge outwards. An empty mask
    // has an empty range, so it returns here before Texel could clamp to a negative bound.
    if (x < firstColumn_ || x >= endColumn_ || y < firstRow_ || y >= endRow_) return 0;
    const int u = x + shiftX_;
    const int v = y + shiftY_;
    const float above = Row(u, v);
    const float below = Row(u, v + 1);
    return (above + (below - above) * weightY_) / 255.0f;
  }

 private:
  float Row(int u, int v) const {
    const float left = Texel(u, v);
    return left + (Texel(u + 1, v) - left) * weightX_;
  }
  float Texel(int u, int v) const {
    return mask_.At(std::clamp(u, 0, mask_.width - 1), std::clamp(v, 0, mask_.height - 1));
  }

  const GlyphMask& mask_;
  int firstColumn_ = 0;
  int endColumn_ = 0;
  int firstRow_ = 0;
  int endRow_ = 0;
  int shiftX_ = 0;
  int shiftY_ = 0;
  float weightX_ = 0;
  float weightY_ = 0;
};

std::uint32_t Unit(float value) {
  return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

OutlinedTextPicture::Pixels OutlinedTextPicture::Compose(const GlyphMask& glyphs,
                                                         const Look& look) {
  Pixels pixels;
  // Rounded up so that a fractional offset still fits: dx 1.5 gives a margin of 2, and the copies
  // start at columns 0.5 and 3.5.
  pixels.marginX = static_cast<int>(std::ceil(std::abs(look.dx)));
  pixels.marginY = static_cast<int>(std::ceil(std::abs(look.dy)));
  pixels.width = glyphs.width + 2 * pixels.marginX;
  pixels.height = glyphs.height + 2 * pixels.marginY;
  pixels.argb.assign(static_cast<std::size_t>(pixels.width) * pixels.height, 0);
  const auto left = static_cast<float>(pixels.marginX);
  const auto top = static_cast<float>(pixels.marginY);
  std::vector<ShiftedMask> outline;
  if (look.outline[3] > 0) {
    for (const auto& [sx, sy] : kOutlineSides) {
      // The sides count y upwards but picture rows run downwards, hence the minus.
      outline.emplace_back(glyphs, left + static_cast<float>(sx) * look.dx,
                           top - static_cast<float>(sy) * look.dy);
    }
  }
  // The margins are whole numbers, so both weights are 0 and the text keeps its exact coverage.
  const ShiftedMask fill(glyphs, left, top);
  const float outlineAlpha = look.outline[3] / 255.0f;
  const float fillAlpha = look.fill[3] / 255.0f;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      // Every outline pass has one colour, so they blend to that colour at the alpha
      // their coverages leave uncovered together.
      float uncovered = 1;
      // Two full passes at alpha 0.5 leave 0.5 * 0.5 = 0.25 uncovered, so the outline's alpha
      // there is 0.75.
      for (const ShiftedMask& pass : outline) uncovered *= 1 - pass.At(x, y) * outlineAlpha;
      const float under = 1 - uncovered;
      const float over = fill.At(x, y) * fillAlpha;
      const float alpha = over + under * (1 - over);
      const std::uint32_t storedAlpha = Unit(alpha);
      // Pixels that round to transparent keep the zero they were filled with, and the division by
      // alpha below never meets zero.
      if (storedAlpha == 0) continue;
      std::uint32_t argb = storedAlpha << 24;
      for (int channel = 0; channel < 3; ++channel) {
        const float premultiplied = look.fill[channel] / 255.0f * over +
                                    look.outline[channel] / 255.0f * under * (1 - over);
        // Dividing by alpha undoes the premultiplication, because SDL's blend mode multiplies by
        // alpha itself. Channels 0, 1 and 2 go to bits 16, 8 and 0.
        argb |= Unit(premultiplied / alpha) << (16 - 8 * channel);
      }
      pixels.argb[static_cast<std::size_t>(y) * pixels.width + x] = argb;
    }
  }
  return pixels;
}

OutlinedTextPicture::OutlinedTextPicture(SDL_Renderer& renderer) : renderer_(renderer) {}

OutlinedTextPicture::~OutlinedTextPicture() {
  if (picture_) SDL_DestroyTexture(picture_);
}

// Draws with the mask's top-left at (x, y); `glyphs` is read only when composing. Returns false if
// the texture could not be made or filled, and the next call then tries again.
bool OutlinedTextPicture::Draw(const GlyphMask& glyphs, const Look& look, float x, float y,
                               std::uint8_t alpha) {
  if (!composed_ || !(look == composedLook_)) {
    composed_ = Upload(Compose(glyphs, look));
    if (!composed_) return false;
    composedLook_ = look;
    ++compositions_;
  }
  const SDL_FRect target{x - static_cast<float>(marginX_), y - static_cast<float>(marginY_),
                         static_cast<float>(pictureWidth_), static_cast<float>(pictureHeight_)};
  // The fade applies to the finished picture, so a change of `alpha` needs no new composition and
  // the outline does not show through fading text.
  SDL_SetTextureAlphaMod(picture_, alpha);
  SDL_RenderCopyF(&renderer_, picture_, nullptr, &target);
  return true;
}

bool OutlinedTextPicture::Upload(const Pixels& pixels) {
  // A texture of the right size is refilled. After a failed creation picture_ is null, which
  // forces a new attempt whatever size is remembered.
  if (!picture_ || pixels.width != pictureWidth_ || pixels.height != pictureHeight_) {
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                 pixels.width, pixels.height);
    if (!picture_) return false;
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_BLEND);
    pictureWidth_ = pixels.width;
    pictureHeight_ = pixels.height;
  }
  marginX_ = pixels.marginX;
  marginY_ = pixels.marginY;
  // The row pitch is in bytes: four for each pixel.
  return SDL_UpdateTexture(picture_, nullptr, pixels.argb.data(),
                           pixels.width * static_cast<int>(sizeof(std::uint32_t))) == 0;
}

}  // namespace meteors
