/*
 * Keeps one SDL texture for each distinct combination of text and layout settings. Get looks the
 * key up, has Make shape, rasterize and upload the text on a miss, and stamps the entry with the
 * current frame number. EndFrame advances that number and drops entries left unstamped too long,
 * so it must run once per drawn frame. The cache destroys its own textures, so it must go before
 * its renderer does.
 */
#include "platform/ui/text_texture_cache.h"

#include <SDL.h>

#include "platform/ui/text_rasterizer.h"
#include "platform/ui/text_shaper.h"

namespace meteors {

TextTextureCache::TextTextureCache(SDL_Renderer& renderer) : renderer_(renderer) {}

TextTextureCache::~TextTextureCache() {
  for (auto& [key, entry] : entries_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
}

TextTextureCache::Entry& TextTextureCache::Get(const Key& key) {
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    // The lookup key only views its text; the stored one owns a copy, as the caller's string may
    // change or vanish while the entry lives.
    StoredKey stored{std::string(key.text), key.pixelSize,  key.style,
                     key.wrapWidth,         key.horizontal, key.lineSpacing};
    found = entries_.emplace(std::move(stored), Make(key)).first;
  }
  found->second.lastUsed = frame_;
  return found->second;
}

void TextTextureCache::EndFrame() {
  ++frame_;
  std::erase_if(entries_, [this](auto& item) {
    // An entry last used at frame 10 survives while frame_ is at most 130 and goes when it reaches
    // 131.
    if (frame_ - item.second.lastUsed <= kKeptFrames) return false;
    if (item.second.texture) SDL_DestroyTexture(item.second.texture);
    return true;
  });
}

TextTextureCache::Entry TextTextureCache::Make(const Key& key) {
  ++rasterized_;
  Entry entry;
  const ShapedText shaped =
      TextShaper::Shape(key.text, static_cast<float>(key.pixelSize), key.style,
                        static_cast<float>(key.wrapWidth), key.lineSpacing);
  entry.padding = TextRasterizer::PaddingFor(shaped.pixelSize);
  entry.blockWidth = shaped.Width();
  entry.blockHeight = shaped.Height();
  entry.mask = TextRasterizer::Rasterize(shaped, key.horizontal, entry.padding);
  const GlyphMask& mask = entry.mask;
  entry.width = mask.width;
  entry.height = mask.height;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, mask.width, mask.height, 32, SDL_PIXELFORMAT_ARGB8888);
  // The entry is cached even without a texture, so a failure is not retried every frame while the
  // text stays in use.
  if (!surface) return entry;
  bool inked = false;
  for (int y = 0; y < mask.height; ++y) {
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < mask.width; ++x) {
      const Uint32 alpha = mask.At(x, y);
      inked = inked || alpha > 0;
      row[x] = (alpha << 24) | 0x00FFFFFFu;
    }
  }
  if (inked) {
    entry.texture = SDL_CreateTextureFromSurface(&renderer_, surface);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  }
  SDL_FreeSurface(surface);
  return entry;
}

}  // namespace meteors
