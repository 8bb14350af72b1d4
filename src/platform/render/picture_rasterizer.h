#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/vec2.h"
#include "platform/render/picture_disk_cache.h"

namespace meteors {

// Turns SVG files into pixels at a size bucket (the longer side), or a part of one at the
// size it shows, through the disk cache when it has one. A copy is cheap and shares the
// cache; every call is safe on any thread.
class PictureRasterizer {
 public:
  using SurfacePointer = PictureDiskCache::SurfacePointer;

  // A part of the picture in its own pixels, from its top-left corner, made width x height
  // pixels (see SvgPart).
  struct Part {
    Vec2 origin;
    Vec2 size;
    int width = 0;
    int height = 0;
    bool operator==(const Part&) const = default;
  };

  struct Job {
    std::string file;
    Vec2 pictureSize;  // the SVG's own
    int bucket = 0;
    // Only this part, in place of the whole picture at the bucket.
    std::optional<Part> part;
  };

  // Threads that rasterize at once, the calling one included: a first frame's pictures are
  // few, and each thread started costs about what a small picture does.
  static constexpr std::size_t kMostThreads = 4;
  // A part larger than this is rasterized in bands of rows on several threads at once (a
  // backdrop the size of the window would otherwise be the one job every other waits for).
  static constexpr long kBandPixels = 1 << 17;

  explicit PictureRasterizer(std::shared_ptr<const PictureDiskCache> disk = nullptr);

  // On failure returns nullptr and says why.
  SurfacePointer Rasterize(const Job& job, std::string& error) const;
  // The pixels and errors come back in the order of the jobs, nullptr and a reason for each
  // that failed. Pictures the disk cache holds are taken on the calling thread; the others
  // are rasterized on up to kMostThreads threads (never more than one per core), the largest
  // first, so that the longest job does not start last, and kept in the disk cache by a
  // thread of its own.
  std::vector<SurfacePointer> RasterizeAll(const std::vector<Job>& jobs,
                                           std::vector<std::string>& errors) const;

  // The pixels a job makes.
  static long Pixels(const Job& job);
  // The indices of `jobs`, largest first; equal ones keep their order.
  static std::vector<std::size_t> LargestFirst(const std::vector<Job>& jobs);
  // A part past kBandPixels cut into up to `most` bands of rows from its top, which together
  // make its pixels; nothing for a smaller part or a whole picture.
  static std::vector<Part> Bands(const Part& part, std::size_t most);

 private:
  // What a job rasterizes: its SVG text, cut to its part, and the size of its pixels.
  struct Source {
    std::string svg;
    int width = 0;
    int height = 0;
  };

  static std::optional<Source> Read(const Job& job, std::string& error);
  SurfacePointer Kept(const Source& source) const;
  static SurfacePointer Render(const Source& source, std::string& error);
  void Keep(const Source& source, const SDL_Surface& pixels) const;

  std::shared_ptr<const PictureDiskCache> disk_;
};

}  // namespace meteors
