#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/math/vec2.h"
#include "platform/render/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace meteors {

// Sprites rasterized from their SVG at the size the screen needs. A texture is made per
// sprite and size bucket (the next power of two of the longer side in screen pixels), so
// a sprite that grows a lot on screen is rasterized again, sharp, and one that stays the
// same size is rasterized once. A sprite whose file cannot be read is reported once and
// then draws nothing.
class TextureCache {
 public:
  static constexpr int kSmallestBucket = 32;
  static constexpr int kLargestBucket = 4096;

  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The SVG's size in its own pixels, or nullopt for an unusable file.
  std::optional<Vec2> PictureSize(const Sprite& sprite);
  // A texture whose longer side has at least `longerSidePixels` (up to the largest bucket),
  // or nullptr for an unusable file.
  SDL_Texture* Get(const Sprite& sprite, float longerSidePixels);
  std::size_t TextureCount() const { return textures_.size(); }
  void Clear();

  static int Bucket(float longerSidePixels, int largest = kLargestBucket);

 private:
  SDL_Texture* Rasterize(const Sprite& sprite, Vec2 pictureSize, int bucket);
  void Fail(const Sprite& sprite, const std::string& why);

  SDL_Renderer* renderer_;
  int largestBucket_ = kLargestBucket;
  std::map<std::string, std::optional<Vec2>> sizes_;
  std::map<std::pair<std::string, int>, SDL_Texture*> textures_;
  std::set<std::string> failed_;
};

}  // namespace meteors
