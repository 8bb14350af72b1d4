/*
 * Turns an SVG file into pixels: Rasterize works out the size, reads the file, asks the disk
 * cache, and only on a miss needs SDL_image, saving what it makes. RasterizeAll runs it over many
 * jobs, with the calling thread and its helpers taking job numbers from one shared counter. Each
 * job writes only its own slot in the results, so these need no lock.
 */
#include "platform/render/picture_rasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/render/image_library.h"

namespace meteors {

namespace {

bool ReadFile(const std::string& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = std::move(bytes).str();
  return true;
}

}  // namespace

PictureRasterizer::PictureRasterizer(std::shared_ptr<const PictureDiskCache> disk)
    : disk_(std::move(disk)) {}

PictureRasterizer::SurfacePointer PictureRasterizer::Rasterize(const Job& job,
                                                               std::string& error) const {
  const float longer = std::max(job.pictureSize.x, job.pictureSize.y);
  // The longer side gets the bucket and the other keeps the proportion: 200 x 50 at bucket 128
  // gives 128 x 32. A very thin picture would round to 0, hence the minimum of 1.
  const int width =
      std::max(1, static_cast<int>(std::lround(job.bucket * job.pictureSize.x / longer)));
  const int height =
      std::max(1, static_cast<int>(std::lround(job.bucket * job.pictureSize.y / longer)));
  std::string svg;
  // Read even when the pixels are cached, since the cache is keyed by the content.
  if (!ReadFile(job.file, svg)) {
    error = "cannot read the file";
    return nullptr;
  }
  if (disk_) {
    if (SurfacePointer kept = disk_->Load(svg, width, height)) return kept;
  }
  const ImageLibrary& image = ImageLibrary::Shared();
  if (!image.IsLoaded()) {
    error = "SDL_image cannot be loaded (" + image.Error() + ")";
    return nullptr;
  }
  // The stream points into svg without copying it, so svg must outlive it.
  SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!stream) {
    error = SDL_GetError();
    return nullptr;
  }
  SurfacePointer surface(image.LoadSizedSVG_RW(stream, width, height));
  SDL_RWclose(stream);
  if (!surface) {
    error = SDL_GetError();
    return nullptr;
  }
  if (disk_) disk_->Save(svg, width, height, *surface);
  return surface;
}

std::vector<PictureRasterizer::SurfacePointer> PictureRasterizer::RasterizeAll(
    const std::vector<Job>& jobs, std::vector<std::string>& errors) const {
  std::vector<SurfacePointer> pixels(jobs.size());
  errors.assign(jobs.size(), std::string());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t at = next++; at < jobs.size(); at = next++) {
      pixels[at] = Rasterize(jobs[at], errors[at]);
    }
  };
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  // The calling thread counts as a worker: 3 jobs on 8 cores take 2 helpers, and no jobs take
  // none.
  const std::size_t helpers = std::min(cores, jobs.size()) - (jobs.empty() ? 0 : 1);
  // SDL's threads, which let go of the failure messages SDL keeps per thread.
  std::function<void()> task = work;
  std::vector<SDL_Thread*> threads;
  threads.reserve(helpers);
  for (std::size_t i = 0; i < helpers; ++i) {
    threads.push_back(SDL_CreateThread(
        [](void* task) {
          (*static_cast<std::function<void()>*>(task))();
          return 0;
        },
        "rasterizer", &task));
  }
  // The calling thread takes its share too, and all of it if no thread could start.
  work();
  // The helpers use task and the results on this stack frame, so all must end before it does. SDL
  // ignores the null left by a thread that did not start.
  for (SDL_Thread* thread : threads) SDL_WaitThread(thread, nullptr);
  return pixels;
}

}  // namespace meteors
