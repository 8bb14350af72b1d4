/*
 * Finds the pictures a world's first frame lacks by drawing it off screen, then rasterizes them on
 * a thread of its own.
 */
#include "platform/runtime/pictures_ahead.h"

#include <string>
#include <vector>

#include "platform/render/offscreen_canvas.h"
#include "platform/runtime/renderer.h"

namespace meteors {

std::future<void> PicturesAhead::Rasterize(const World& world, int width, int height,
                                           std::shared_ptr<const PictureDiskCache> disk) {
  const OffscreenCanvas canvas(width, height);
  Renderer renderer(canvas.SdlRenderer());
  renderer.Textures().SetDiskCache(disk);
  std::vector<PictureRasterizer::Job> jobs =
      renderer.Textures().Lacking([&] { renderer.DrawFrame(world); });
  // The canvas and its renderer end with this function, so the thread carries the jobs, the disk
  // cache and the rasterizer in its captures. Destroying the returned future waits for the thread.
  return std::async(std::launch::async, [jobs = std::move(jobs), disk = std::move(disk),
                                         rasterizer = renderer.Textures().Rasterizer()] {
    std::vector<std::string> errors;
    rasterizer.RasterizeAll(jobs, errors);
    disk->WaitForWrites();
  });
}

}  // namespace meteors
