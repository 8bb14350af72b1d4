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

TextureCache::SurfacePointer TextureCache::RasterizeSurface(const std::string& file,
                                                            Vec2 pictureSize, int bucket,
                                                            std::string& error) {
  const float longer = std::max(pictureSize.x, pictureSize.y);
  const int width = std::max(1, static_cast<int>(std::lround(bucket * pictureSize.x / longer)));
  const int height = std::max(1, static_cast<int>(std::lround(bucket * pictureSize.y / longer)));
  SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
  if (!stream) {
    error = SDL_GetError();
    return nullptr;
  }
  SurfacePointer surface(IMG_LoadSizedSVG_RW(stream, width, height));
  SDL_RWclose(stream);
  if (!surface) error = IMG_GetError();
  return surface;
}

SDL_Texture* TextureCache::MakeTexture(SDL_Surface& surface, std::string& error) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, &surface);
  if (!texture) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

SDL_Texture* TextureCache::Rasterize(const Sprite& sprite, Vec2 pictureSize, int bucket) {
  std::string error;
  const SurfacePointer surface = RasterizeSurface(sprite.File(), pictureSize, bucket, error);
  SDL_Texture* texture = surface ? MakeTexture(*surface, error) : nullptr;
  if (!texture) Fail(sprite, error);
  return texture;
}

void TextureCache::SurfaceFree::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

int TextureCache::BucketFor(Vec2 pictureSize, Vec2 scale, int largest) {
  return Bucket(std::max(pictureSize.x * scale.x, pictureSize.y * scale.y), largest);
}

bool TextureCache::Lacks(const Sprite& sprite, Vec2 scale) const {
  if (failed_.contains(sprite.File())) return false;
  const auto size = sizes_.find(sprite.File());
  if (size == sizes_.end()) return true;
  if (!size->second) return false;
  return !textures_.contains({sprite.File(), BucketFor(*size->second, scale, largestBucket_)});
}

std::vector<TextureCache::Picture> TextureCache::Decode(const std::vector<PictureRequest>& requests,
                                                        int largestBucket) {
  std::vector<Picture> pictures;
  std::map<std::string, std::optional<Vec2>> sizes;
  std::set<std::pair<std::string, int>> done;
  for (const PictureRequest& request : requests) {
    auto size = sizes.find(request.file);
    if (size == sizes.end()) {
      size = sizes.emplace(request.file, SvgPictureSize::Read(request.file)).first;
    }
    if (!size->second) continue;
    const int bucket = BucketFor(*size->second, request.scale, largestBucket);
    if (!done.emplace(request.file, bucket).second) continue;
    std::string error;
    SurfacePointer pixels = RasterizeSurface(request.file, *size->second, bucket, error);
    if (pixels) pictures.push_back({request.file, *size->second, bucket, std::move(pixels)});
  }
  return pictures;
}

void TextureCache::Add(std::vector<Picture> pictures) {
  for (Picture& picture : pictures) {
    sizes_.emplace(picture.file, picture.size);
    const auto key = std::make_pair(picture.file, picture.bucket);
    if (textures_.contains(key)) continue;
    std::string error;
    if (SDL_Texture* texture = MakeTexture(*picture.pixels, error)) {
      textures_.emplace(key, texture);
    } else {
      Fail(Sprite(picture.file, picture.file), error);
    }
  }
}

void TextureCache::Fail(const Sprite& sprite, const std::string& why) {
  if (failed_.insert(sprite.File()).second) {
    Log::Error("sprite " + sprite.File() + " cannot be drawn: " + why);
  }
}

}  // namespace meteors
