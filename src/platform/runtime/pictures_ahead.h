#pragma once

#include <future>
#include <memory>

#include "platform/render/picture_disk_cache.h"

namespace meteors {

class World;

// A first start's first frame rasterized ahead, while the window's renderer is still being
// made: what the frame shows on a `width` x `height` screen is found by drawing it once off
// screen with every picture noted instead of drawn, then rasterized into the disk cache on
// threads of their own. The frame then reads its pictures from the cache, as a later start
// does.
class PicturesAhead {
 public:
  // Draws on the calling thread (the world's objects are read); the future is done once
  // every picture is in the cache, or known to fail.
  static std::future<void> Rasterize(const World& world, int width, int height,
                                     std::shared_ptr<const PictureDiskCache> disk);
};

}  // namespace meteors
