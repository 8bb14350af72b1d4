#include "platform/render/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/base/log.h"
#include "platform/render/svg_picture_size.h"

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
  const int wanted =
      static_cast<int>(std::clamp(std::ceil(longerSidePixels), 1.0f, static_cast<float>(largest)));
  const int bucket = wanted <= kPowerOfTwoBuckets
                         ? static_cast<int>(std::bit_ceil(static_cast<unsigned>(wanted)))
                         : (wanted + kLargeBucketStep - 1) / kLargeBucketStep * kLargeBucketStep;
  return std::clamp(bucket, std::min(kSmallestBucket, largest), largest);
}

void TextureCache::SetDiskCache(std::shared_ptr<const PictureDiskCache> disk) {
  rasterizer_ = PictureRasterizer(std::move(disk));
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
  if (preparing_) {
    const auto same = [&](const PictureRasterizer::Job& job) {
      return job.file == sprite.File() && job.bucket == bucket;
    };
    if (std::none_of(noted_.begin(), noted_.end(), same)) {
      noted_.push_back({sprite.File(), *size, bucket});
    }
    return nullptr;
  }
  SDL_Texture* texture = Rasterize(sprite, *size, bucket);
  if (texture) textures_.emplace(key, texture);
  return texture;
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
  const PictureRasterizer::SurfacePointer surface =
      rasterizer_.Rasterize({sprite.File(), pictureSize, bucket}, error);
  SDL_Texture* texture = surface ? MakeTexture(*surface, error) : nullptr;
  if (!texture) Fail(sprite, error);
  return texture;
}

void TextureCache::Prepare(const std::function<void()>& draw) {
  preparing_ = true;
  noted_.clear();
  try {
    draw();
  } catch (...) {
    preparing_ = false;
    throw;
  }
  preparing_ = false;
  std::vector<std::string> errors;
  const std::vector<PictureRasterizer::SurfacePointer> pixels =
      rasterizer_.RasterizeAll(noted_, errors);
  for (std::size_t i = 0; i < noted_.size(); ++i) {
    const PictureRasterizer::Job& job = noted_[i];
    SDL_Texture* texture = pixels[i] ? MakeTexture(*pixels[i], errors[i]) : nullptr;
    if (texture) {
      textures_.emplace(std::make_pair(job.file, job.bucket), texture);
    } else {
      Fail(Sprite(job.file, job.file), errors[i]);
    }
  }
  noted_.clear();
}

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
                                                        int largestBucket,
                                                        const PictureRasterizer& rasterizer) {
  std::map<std::string, std::optional<Vec2>> sizes;
  std::set<std::pair<std::string, int>> done;
  std::vector<PictureRasterizer::Job> jobs;
  for (const PictureRequest& request : requests) {
    auto size = sizes.find(request.file);
    if (size == sizes.end()) {
      size = sizes.emplace(request.file, SvgPictureSize::Read(request.file)).first;
    }
    if (!size->second) continue;
    const int bucket = BucketFor(*size->second, request.scale, largestBucket);
    if (done.emplace(request.file, bucket).second)
      jobs.push_back({request.file, *size->second, bucket});
  }
  std::vector<std::string> errors;
  std::vector<PictureRasterizer::SurfacePointer> pixels = rasterizer.RasterizeAll(jobs, errors);
  std::vector<Picture> pictures;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (pixels[i]) {
      pictures.push_back({jobs[i].file, jobs[i].pictureSize, jobs[i].bucket, std::move(pixels[i])});
    }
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
