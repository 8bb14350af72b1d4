#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec2.h"
#include "platform/render/picture_disk_cache.h"

namespace meteors {

// Turns SVG files into pixels at a size bucket (the longer side), through the disk cache
// when it has one. A copy is cheap and shares the cache; every call is safe on any thread.
class PictureRasterizer {
 public:
  using SurfacePointer = PictureDiskCache::SurfacePointer;

  struct Job {
    std::string file;
    Vec2 pictureSize;  // the SVG's own
    int bucket = 0;
  };

  explicit PictureRasterizer(std::shared_ptr<const PictureDiskCache> disk = nullptr);

  // On failure returns nullptr and says why.
  SurfacePointer Rasterize(const Job& job, std::string& error) const;
  // The jobs shared out among worker threads, at most one per core; the pixels and errors
  // come back in the order of the jobs, nullptr and a reason for each that failed.
  std::vector<SurfacePointer> RasterizeAll(const std::vector<Job>& jobs,
                                           std::vector<std::string>& errors) const;

 private:
  std::shared_ptr<const PictureDiskCache> disk_;
};

}  // namespace meteors
