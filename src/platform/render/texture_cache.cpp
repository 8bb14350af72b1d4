/*
 * Serves drawing code with SDL textures made from SVG files, found again by file and bucket, or by
 * file alone for a cut part. Get and ShownPart look in the maps first; on a miss they either
 * rasterize at once or, while Lacking runs a draw, only note the job. Rasterize and Prepare both
 * hand their results to Keep, which files a texture or records the failure. Decode and Add fill
 * the same texture map from pixels made elsewhere. The sets of failed files and of pictures to
 * draw whole steer later lookups and outlast Clear.
 */
#include "platform/render/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <utility>

#include "platform/base/log.h"
#include "platform/render/sprite_quad.h"
#include "platform/render/svg_picture_size.h"

namespace meteors {

namespace {

// No pixel lets anything under it show.
bool Opaque(const SDL_Surface& pixels) {
  // An alpha mask of 0 means the format has no alpha channel, so nothing can show through. Other
  // formats not of 4 bytes per pixel count as see-through without a look, because the scan below
  // reads each pixel as a Uint32.
  const Uint32 alpha = pixels.format->Amask;
  if (alpha == 0) return true;
  if (pixels.format->BytesPerPixel != 4) return false;
  for (int y = 0; y < pixels.h; ++y) {
    // The pitch counts bytes and may exceed the width's worth of pixels, so the row is found on a
    // byte pointer before the cast.
    const auto* row = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(pixels.pixels) + static_cast<std::ptrdiff_t>(y) * pixels.pitch);
    if (!std::all_of(row, row + pixels.w,
                     [alpha](Uint32 pixel) { return (pixel & alpha) == alpha; })) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Buckets are capped by the smaller side the renderer allows: limits of 2048 x 4096 give 2048.
// When the renderer reports no limits, kLargestBucket stands.
TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_height > 0) {
    largestBucket_ = std::min({kLargestBucket, info.max_texture_width, info.max_texture_height});
  }
}

// The renderer must still exist here, since SDL frees a renderer's textures along with it.
TextureCache::~TextureCache() { Clear(); }

// Pointers handed out by Get and ShownPart dangle after this. Sizes, failures and the pictures
// marked to be drawn whole are kept, so a failed file is not tried again.
void TextureCache::Clear() {
  for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture);
  for (auto& [file, cut] : parts_) SDL_DestroyTexture(cut.texture);
  textures_.clear();
  parts_.clear();
}

// With the default largest, 10 gives 32, 300 gives 512 and 1025 gives 1280. The clamp comes before
// the cast to int so that a huge float cannot overflow it. The last clamp's lower bound is itself
// limited by `largest`, as std::clamp needs its bounds in order.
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

// An unusable file is remembered too, as nullopt, so the disk is read once per file.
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
  // A file with a good size may still have failed later, in rasterizing or in becoming a texture,
  // hence the second test.
  if (!size || failed_.contains(sprite.File())) return nullptr;
  const int bucket = Bucket(longerSidePixels, largestBucket_);
  if (auto found = textures_.find({sprite.File(), bucket}); found != textures_.end()) {
    return found->second;
  }
  const PictureRasterizer::Job job{sprite.File(), *size, bucket, std::nullopt};
  if (preparing_) {
    Note(job);
    return nullptr;
  }
  return Rasterize(job);
}

std::optional<TextureCache::Part> TextureCache::ShownPart(const Sprite& sprite,
                                                          const SpriteQuad& quad, int outputWidth,
                                                          int outputHeight) {
  // Exceeding the output along one side is enough to be worth cutting.
  if (quad.clockwiseDegrees != 0 || quad.flipHorizontal || quad.flipVertical ||
      (quad.size.x <= outputWidth && quad.size.y <= outputHeight) ||
      whole_.contains(sprite.File())) {
    return std::nullopt;
  }
  const std::optional<Vec2> size = PictureSize(sprite);
  if (!size || failed_.contains(sprite.File())) return std::nullopt;
  // The output's whole pixels that the quad touches, and the picture under them.
  const float left = quad.center.x - quad.size.x / 2;
  const float top = quad.center.y - quad.size.y / 2;
  Part shown;
  // For a 1080 x 1920 output and a 2000 x 1920 quad centred at 540, 960, left is -460, so x is 0
  // and width 1080. A picture 1000 wide has 0.5 units per pixel, so the part starts at 230 and is
  // 540 wide.
  shown.x = std::max(0, static_cast<int>(std::floor(left)));
  shown.y = std::max(0, static_cast<int>(std::floor(top)));
  shown.width = std::min(outputWidth, static_cast<int>(std::ceil(left + quad.size.x))) - shown.x;
  shown.height = std::min(outputHeight, static_cast<int>(std::ceil(top + quad.size.y))) - shown.y;
  if (shown.width <= 0 || shown.height <= 0) return std::nullopt;
  const Vec2 perPixel{size->x / quad.size.x, size->y / quad.size.y};
  const PictureRasterizer::Part part{{(shown.x - left) * perPixel.x, (shown.y - top) * perPixel.y},
                                     {shown.width * perPixel.x, shown.height * perPixel.y},
                                     shown.width,
                                     shown.height};
  // A file has one cut at most. Asking for a different one marks the picture as whole for good;
  // the old cut stays until Clear.
  if (const auto cut = parts_.find(sprite.File()); cut != parts_.end()) {
    if (cut->second.part == part) {
      shown.texture = cut->second.texture;
      shown.opaque = cut->second.opaque;
      return shown;
    }
    whole_.insert(sprite.File());
    return std::nullopt;
  }
  // A whole texture already made at this size serves as well, so no cut is made beside it.
  const int bucket = Bucket(std::max(quad.size.x, quad.size.y), largestBucket_);
  if (textures_.contains({sprite.File(), bucket})) return std::nullopt;
  const PictureRasterizer::Job job{sprite.File(), *size, bucket, part};
  if (preparing_) {
    Note(job);
    // A part without a texture, not nullopt, which would send the caller to Get and have the whole
    // picture noted as well.
    return shown;
  }
  shown.texture = Rasterize(job);
  if (!shown.texture) return std::nullopt;
  // Keep has just stored the cut, and no other was there, so at() finds it.
  shown.opaque = parts_.at(sprite.File()).opaque;
  return shown;
}

void TextureCache::Note(PictureRasterizer::Job job) {
  const auto same = [&](const PictureRasterizer::Job& noted) {
    return noted.file == job.file && noted.bucket == job.bucket && noted.part == job.part;
  };
  if (std::none_of(noted_.begin(), noted_.end(), same)) noted_.push_back(std::move(job));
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

// The caller must have found no texture under the job's key: Keep destroys a duplicate, and the
// pointer returned here would then dangle.
SDL_Texture* TextureCache::Rasterize(const PictureRasterizer::Job& job) {
  std::string error;
  const PictureRasterizer::SurfacePointer surface = rasterizer_.Rasterize(job, error);
  SDL_Texture* texture = surface ? MakeTexture(*surface, error) : nullptr;
  Keep(job, texture, surface.get(), error);
  return texture;
}

// Takes over the texture, either storing it or destroying it.
void TextureCache::Keep(const PictureRasterizer::Job& job, SDL_Texture* texture,
                        const SDL_Surface* pixels, const std::string& error) {
  // A part that cannot be had leaves its picture to be drawn whole.
  if (!texture) {
    if (job.part) {
      whole_.insert(job.file);
    } else {
      Fail(Sprite(job.file, job.file), error);
    }
    return;
  }
  // A part is only ever drawn over its own area: one of that many pixels, with none to see
  // through, needs no filtering either.
  const bool opaque = job.part && pixels && pixels->w == job.part->width &&
                      pixels->h == job.part->height && Opaque(*pixels);
  if (opaque) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  const bool kept = job.part
                        ? parts_.emplace(job.file, Cut{*job.part, texture, opaque}).second
                        : textures_.emplace(std::make_pair(job.file, job.bucket), texture).second;
  // Happens when one prepared draw asks for two different parts of a picture: both are noted, as
  // no cut exists yet, and the first one is kept.
  if (!kept) SDL_DestroyTexture(texture);
}

std::vector<PictureRasterizer::Job> TextureCache::Lacking(const std::function<void()>& draw) {
  preparing_ = true;
  noted_.clear();
  try {
    draw();
  } catch (...) {
    // Left set, the flag would make each later Get note its job and return nullptr instead of
    // rasterizing.
    preparing_ = false;
    throw;
  }
  preparing_ = false;
  return std::exchange(noted_, {});
}

void TextureCache::Prepare(const std::function<void()>& draw) {
  std::vector<PictureRasterizer::Job> jobs = Lacking(draw);
  // Parts that cannot be had are rasterized whole, in a second round.
  while (!jobs.empty()) {
    std::vector<std::string> errors;
    std::vector<PictureRasterizer::SurfacePointer> pixels = rasterizer_.RasterizeAll(jobs, errors);
    std::vector<PictureRasterizer::Job> whole;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      SDL_Texture* texture = pixels[i] ? MakeTexture(*pixels[i], errors[i]) : nullptr;
      Keep(jobs[i], texture, pixels[i].get(), errors[i]);
      // The retry has no part, so it cannot be queued again and the loop ends after two rounds at
      // most. It keeps its bucket, which is its key in textures_.
      if (!texture && jobs[i].part) {
        jobs[i].part.reset();
        whole.push_back(std::move(jobs[i]));
      }
    }
    jobs = std::move(whole);
  }
}

// Each side is scaled before the longer is chosen: 200 x 100 at scale 1, 4 is 200 x 400, so bucket
// 512.
int TextureCache::BucketFor(Vec2 pictureSize, Vec2 scale, int largest) {
  return Bucket(std::max(pictureSize.x * scale.x, pictureSize.y * scale.y), largest);
}

bool TextureCache::Lacks(const Sprite& sprite, Vec2 scale) const {
  if (failed_.contains(sprite.File())) return false;
  const auto size = sizes_.find(sprite.File());
  // A file not yet measured counts as lacking; reading it is left to Decode.
  if (size == sizes_.end()) return true;
  if (!size->second) return false;
  return !textures_.contains({sprite.File(), BucketFor(*size->second, scale, largestBucket_)});
}

std::vector<TextureCache::Picture> TextureCache::Decode(const std::vector<PictureRequest>& requests,
                                                        int largestBucket,
                                                        const PictureRasterizer& rasterizer) {
  // Sizes and finished buckets are tracked in locals, since the cache's own maps belong to the
  // renderer's thread.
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
      jobs.push_back({request.file, *size->second, bucket, std::nullopt});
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
    // A size already known is left as it is.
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

// Get tests this set before its textures, so one failure stops the file at every bucket, even
// those already made. Only the first failure is logged.
void TextureCache::Fail(const Sprite& sprite, const std::string& why) {
  if (failed_.insert(sprite.File()).second) {
    Log::Error("sprite " + sprite.File() + " cannot be drawn: " + why);
  }
}

}  // namespace meteors
