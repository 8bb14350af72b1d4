#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/vec2.h"
#include "platform/render/picture_rasterizer.h"
#include "platform/render/sprite.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace meteors {

struct SpriteQuad;

// Sprites rasterized from their SVG at the size the screen needs. A texture is made per
// sprite and size bucket (the next power of two of the longer side in screen pixels, and
// past kPowerOfTwoBuckets the next multiple of kLargeBucketStep), so a sprite that grows a
// lot on screen is rasterized again, sharp, and one that stays the same size is rasterized
// once. Pictures that large are backdrops about the screen's size, which a power of two
// would make up to four times the pixels they show, to read, upload and draw. A sprite whose file
// cannot be read is reported once and then draws nothing.
//
// A picture drawn larger than the output, unturned (a backdrop), is first rasterized only
// where the output shows it, at the size it shows (ShownPart): the title's sky shows less
// than half of itself. Once it is asked for elsewhere, it is drawn whole from then on.
class TextureCache {
 public:
  static constexpr int kSmallestBucket = 32;
  static constexpr int kLargestBucket = 4096;
  static constexpr int kPowerOfTwoBuckets = 1024;
  static constexpr int kLargeBucketStep = 256;

  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The SVG's size in its own pixels, or nullopt for an unusable file.
  std::optional<Vec2> PictureSize(const Sprite& sprite);
  // A texture whose longer side has at least `longerSidePixels` (up to the largest bucket),
  // or nullptr for an unusable file.
  SDL_Texture* Get(const Sprite& sprite, float longerSidePixels);
  // A texture to copy unturned onto an area of the output, in pixels.
  struct Part {
    SDL_Texture* texture = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The texture is the area's size and hides whatever is under it: at full alpha it is
    // copied pixel for pixel, without blending (on software GL, a good part of a first frame).
    bool opaque = false;
  };
  // The part of the sprite's picture that an `outputWidth` x `outputHeight` output shows of
  // `quad`, the texture nullptr when it cannot be had (yet, while preparing). nullopt when
  // the sprite is drawn whole (Get): turned, mirrored, no larger than the output, shown
  // elsewhere before, or its picture cannot be cut.
  std::optional<Part> ShownPart(const Sprite& sprite, const SpriteQuad& quad, int outputWidth,
                                int outputHeight);
  std::size_t TextureCount() const { return textures_.size() + parts_.size(); }
  void Clear();

  static int Bucket(float longerSidePixels, int largest = kLargestBucket);
  int LargestBucket() const { return largestBucket_; }

  // Pictures are then read from and kept in `disk` (shared with the workers that decode).
  void SetDiskCache(std::shared_ptr<const PictureDiskCache> disk);
  const PictureRasterizer& Rasterizer() const { return rasterizer_; }

  // Runs `draw` with every picture it lacks noted instead of rasterized (it draws without
  // them), then rasterizes the noted ones together on worker threads and makes their
  // textures here, so that the same draw run again finds them all: a first frame of many
  // new pictures waits for the slowest of them rather than for their sum.
  void Prepare(const std::function<void()>& draw);
  // What Prepare would rasterize for `draw`, without rasterizing it.
  std::vector<PictureRasterizer::Job> Lacking(const std::function<void()>& draw);

  // Pictures rasterized ahead of their first drawing (a scene being loaded), away from the
  // main thread: the cache says what it lacks, Decode rasterizes on any thread, Add turns
  // the pixels into textures on the renderer's thread.
  struct PictureRequest {
    std::string file;
    // Screen pixels per pixel of the SVG, along x and y, where the sprite will be drawn.
    Vec2 scale;
  };
  struct Picture {
    std::string file;
    Vec2 size;  // the SVG's own, as PictureSize gives it
    int bucket = 0;
    PictureRasterizer::SurfacePointer pixels;
  };
  // False when the cache already holds the sprite at that scale, or knows its file to be
  // unusable.
  bool Lacks(const Sprite& sprite, Vec2 scale) const;
  // Safe on any thread: touches no texture and no renderer. Each file and size bucket is
  // rasterized once; a file that cannot be rasterized is left out, for drawing to report.
  static std::vector<Picture> Decode(const std::vector<PictureRequest>& requests, int largestBucket,
                                     const PictureRasterizer& rasterizer);
  // Pictures whose texture the cache already holds are dropped.
  void Add(std::vector<Picture> pictures);

 private:
  struct Cut {
    PictureRasterizer::Part part;
    SDL_Texture* texture = nullptr;
    bool opaque = false;
  };

  static int BucketFor(Vec2 pictureSize, Vec2 scale, int largest);
  SDL_Texture* Rasterize(const PictureRasterizer::Job& job);
  void Note(PictureRasterizer::Job job);
  // `pixels` are what the texture was made of, nullptr when it could not be.
  void Keep(const PictureRasterizer::Job& job, SDL_Texture* texture, const SDL_Surface* pixels,
            const std::string& error);
  SDL_Texture* MakeTexture(SDL_Surface& surface, std::string& error);
  void Fail(const Sprite& sprite, const std::string& why);

  SDL_Renderer* renderer_;
  int largestBucket_ = kLargestBucket;
  PictureRasterizer rasterizer_;
  // While Prepare runs its draw: what it lacked, once each.
  bool preparing_ = false;
  std::vector<PictureRasterizer::Job> noted_;
  std::map<std::string, std::optional<Vec2>> sizes_;
  std::map<std::pair<std::string, int>, SDL_Texture*> textures_;
  // One part per picture at most, and the pictures drawn whole since.
  std::map<std::string, Cut> parts_;
  std::set<std::string> whole_;
  std::set<std::string> failed_;
};

}  // namespace meteors
