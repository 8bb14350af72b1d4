#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/ui/font_style.h"
#include "platform/ui/glyph_mask.h"
#include "platform/ui/outlined_text_picture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace meteors {

// Drawn texts as textures of one renderer: white glyphs whose alpha is their coverage,
// so one texture serves every colour (the colour is applied when it is drawn). A texture
// is kept while it is drawn and dropped after kKeptFrames frames without use, so a label
// that shows the same text every frame is rasterized once, and a changing score does not
// pile up textures.
class TextTextureCache {
 public:
  static constexpr long kKeptFrames = 120;

  // What a drawn text depends on. The text is looked up by view, so a lookup copies
  // nothing.
  struct Key {
    std::string_view text;
    int pixelSize = 0;
    FontStyle style = FontStyle::Normal;
    int wrapWidth = 0;   // pixels; 0 for none
    int horizontal = 0;  // line alignment: 0 left, 1 centre, 2 right
    float lineSpacing = 1;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;  // nullptr when nothing shows (no ink, no font)
    int width = 0;
    int height = 0;
    int padding = 0;  // around the text block inside the texture
    float blockWidth = 0;
    float blockHeight = 0;
    long lastUsed = 0;
    // The coverage the texture was made of, which an outline is composed from.
    GlyphMask mask;
    // The text with its outline, made the first time it is drawn outlined.
    std::unique_ptr<OutlinedTextPicture> outlined;
  };

  explicit TextTextureCache(SDL_Renderer& renderer);
  ~TextTextureCache();
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  Entry& Get(const Key& key);
  // Ends a drawn frame: textures unused for too long go.
  void EndFrame();
  std::size_t Count() const { return entries_.size(); }
  std::size_t Rasterized() const { return rasterized_; }

 private:
  struct StoredKey {
    std::string text;
    int pixelSize;
    FontStyle style;
    int wrapWidth;
    int horizontal;
    float lineSpacing;
  };
  struct Less {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return Tie(a) < Tie(b);
    }
    template <class K>
    static auto Tie(const K& k) {
      return std::tuple(std::string_view(k.text), k.pixelSize, k.style, k.wrapWidth, k.horizontal,
                        k.lineSpacing);
    }
  };

  Entry Make(const Key& key);

  SDL_Renderer& renderer_;
  std::map<StoredKey, Entry, Less> entries_;
  long frame_ = 0;
  std::size_t rasterized_ = 0;
};

}  // namespace meteors
