#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

namespace meteors {

// An outlined text composed once into a picture of its own: the eight outline passes and
// the fill, drawn as they would be on the screen, then copied in one draw each frame
// instead of nine. The picture holds its colour multiplied by its alpha, which makes one
// copy blend like the nine draws did (to within a rounding step). It is composed again
// when the look changes; the text and its size are the glyphs' own (one picture per
// glyph texture). A renderer without render targets or premultiplied blending (SDL's
// software one) draws the passes directly.
class OutlinedTextPicture {
 public:
  struct Look {
    std::uint8_t fill[4] = {};     // r, g, b, a
    std::uint8_t outline[4] = {};  // r, g, b, a
    float dx = 0;                  // outline offsets in output pixels
    float dy = 0;
    bool operator==(const Look&) const = default;
  };

  // Whether `renderer` can compose pictures at all.
  static bool Supported(SDL_Renderer& renderer);
  // The outline passes, then the fill, of the `width` x `height` glyph texture whose
  // top-left is at (x, y).
  static void DrawPasses(SDL_Renderer& renderer, SDL_Texture* glyphs, const Look& look, float x,
                         float y, float width, float height);

  explicit OutlinedTextPicture(SDL_Renderer& renderer);
  ~OutlinedTextPicture();
  OutlinedTextPicture(const OutlinedTextPicture&) = delete;
  OutlinedTextPicture& operator=(const OutlinedTextPicture&) = delete;

  // Draws as DrawPasses would, composing first if the look changed. (x, y) is in whole
  // pixels. False when the picture cannot be made: then nothing was drawn.
  bool Draw(SDL_Texture* glyphs, int width, int height, const Look& look, float x, float y);
  std::size_t Compositions() const { return compositions_; }

 private:
  bool Compose(SDL_Texture* glyphs, int width, int height, const Look& look);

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
