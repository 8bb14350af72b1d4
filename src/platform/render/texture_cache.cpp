#include "platform/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/render/svg_picture_size.h"
#include "platform/services/log.h"

namespace meteors {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_height > 0) {
    largestBucket_ = std::min({kLargestBucket, info.max_texture_width, info.max_texture_height});
  }
}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture);
  textures_.clear();
}

int TextureCache::Bucket(float longerSidePixels, int largest) {
  const float wanted = std::clamp(std::ceil(longerSidePixels), 1.0f, static_cast<float>(largest));
  const int bucket = static_cast<int>(std::bit_ceil(static_cast<unsigned>(wanted)));
  return std::clamp(bucket, std::min(kSmallestBucket, largest), largest);
}

std::optional<Vec2> TextureCache::PictureSize(const Sprite& sprite) {
  auto found = sizes_.find(sprite.File());
  if (found != sizes_.end()) return found->second;
  std::optional<Vec2> size = SvgPictureSize::Read(sprite.File());
  if (!size) Fail(sprite, "not a readable SVG file with a size");
  sizes_.emplace(sprite.File(), size);
  return size;
}

SDL_Texture* TextureCache::Get(const Sprite& sprite, float longerSidePixels) {
  const std::optional<Vec2> size = PictureSize(sprite);
  if (!size || failed_.contains(sprite.File())) return nullptr;
  const int bucket = Bucket(longerSidePixels, largestBucket_);
  const auto key = std::make_pair(sprite.File(), bucket);
  if (auto found = textures_.find(key); found != textures_.end()) return found->second;
  SDL_Texture* texture = Rasterize(sprite, *size, bucket);
  if (texture) textures_.emplace(key, texture);
  return texture;
}

SDL_Texture* TextureCache::Rasterize(const Sprite& sprite, Vec2 pictureSize, int bucket) {
  const float longer = std::max(pictureSize.x, pictureSize.y);
  const int width = std::max(1, static_cast<int>(std::lround(bucket * pictureSize.x / longer)));
  const int height = std::max(1, static_cast<int>(std::lround(bucket * pictureSize.y / longer)));
  SDL_RWops* file = SDL_RWFromFile(sprite.File().c_str(), "rb");
  if (!file) {
    Fail(sprite, SDL_GetError());
    return nullptr;
  }
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, width, height);
  SDL_RWclose(file);
  if (!surface) {
    Fail(sprite, IMG_GetError());
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) {
    Fail(sprite, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

void TextureCache::Fail(const Sprite& sprite, const std::string& why) {
  if (failed_.insert(sprite.File()).second) {
    Log::Error("sprite " + sprite.File() + " cannot be drawn: " + why);
  }
}

}  // namespace meteors
