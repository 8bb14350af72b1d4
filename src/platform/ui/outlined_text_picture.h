#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ui/glyph_mask.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace meteors {

// An outlined text composed once into a picture of its own: the eight outline passes and
// the fill, blended on the processor as GL blends them on the screen (each pass sampled
// linearly at its sub-pixel offset), then copied in one ordinary draw each frame instead of
// nine. The picture holds straight alpha, so it draws in the state every other picture
// draws in, and a first frame makes GL prepare nothing of its own for it. It is composed
// again when the look changes; the text and its size are the glyphs' own (one picture per
// glyph mask).
class OutlinedTextPicture {
 public:
  struct Look {
    std::uint8_t fill[4] = {};     // r, g, b, a
    std::uint8_t outline[4] = {};  // r, g, b, a
    float dx = 0;                  // outline offsets in output pixels
    float dy = 0;
    bool operator==(const Look&) const = default;
  };

  // Composed pixels, 0xAARRGGBB with straight alpha, rows from the top; the glyph mask's
  // top-left is `marginX`, `marginY` pixels in, whole pixels that keep every pass at the
  // sub-pixel place it has on the screen.
  struct Pixels {
    int width = 0;
    int height = 0;
    int marginX = 0;
    int marginY = 0;
    std::vector<std::uint32_t> argb;
  };
  static Pixels Compose(const GlyphMask& glyphs, const Look& look);

  explicit OutlinedTextPicture(SDL_Renderer& renderer);
  ~OutlinedTextPicture();
  OutlinedTextPicture(const OutlinedTextPicture&) = delete;
  OutlinedTextPicture& operator=(const OutlinedTextPicture&) = delete;

  // Draws the glyphs outlined with their top-left at (x, y), in whole pixels, composing
  // first if the look changed, and `alpha` of its opacity (255 all of it): a picture fading
  // out is not composed again. False when the picture cannot be made: then nothing was
  // drawn.
  bool Draw(const GlyphMask& glyphs, const Look& look, float x, float y, std::uint8_t alpha = 255);
  std::size_t Compositions() const { return compositions_; }

 private:
  bool Upload(const Pixels& pixels);

  SDL_Renderer& renderer_;
  SDL_Texture* picture_ = nullptr;
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  int marginX_ = 0;
  int marginY_ = 0;
  bool composed_ = false;
  Look composedLook_;
  std::size_t compositions_ = 0;
};

}  // namespace meteors
