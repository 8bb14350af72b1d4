#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/ui/text_texture_cache.h"
#include "platform/ui/ui_layout.h"

struct SDL_Renderer;

namespace meteors {

class Image;
class Text;
class TextureCache;
class World;

// Draws every UI canvas of a world with an SDL renderer, over whatever is drawn already,
// in the UI's drawing order (see UiLayout); on one object its image comes before its
// text. Disabled images and texts draw nothing; a text's outline shows while its Outline
// component is enabled. What a scrolling list draws fades out at its edges as its UiFade
// says.
class UiPainter {
 public:
  UiPainter(SDL_Renderer& renderer, TextureCache& sprites);

  // The renderer's output is `width` x `height` pixels: the screen the UI is laid out on.
  void Draw(const World& world, int width, int height);
  const TextTextureCache& Texts() const { return texts_; }
  // How many times an outlined text was composed into its picture (see OutlinedTextPicture).
  std::size_t OutlineCompositions() const { return outlineCompositions_; }

 private:
  // Screen rows from `from` up to `to`, y up.
  struct Rows {
    float from;
    float to;
  };

  void DrawFaded(std::span<const UiElement> list, const UiFade& fade, int height);
  // The element within its clip and, when given, those rows only, its alpha times `alpha`.
  void DrawWithin(const UiElement& element, std::optional<Rows> rows, float alpha, int height);
  void DrawImage(const Image& image, const UiElement& element, float alpha, int height);
  void DrawText(const Text& text, const UiElement& element, float alpha, int height);

  SDL_Renderer& renderer_;
  TextureCache& sprites_;
  TextTextureCache texts_;
  UiLayout layout_;
  std::size_t outlineCompositions_ = 0;
};

}  // namespace meteors
