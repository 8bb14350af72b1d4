#include "platform/render/picture_rasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <functional>
#include <numeric>
#include <sstream>
#include <thread>

#include "platform/render/image_library.h"
#include "platform/render/svg_part.h"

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

// The pixel size of the whole picture with its longer side at the job's bucket.
int AlongBucket(const PictureRasterizer::Job& job, float side) {
  const float longer = std::max(job.pictureSize.x, job.pictureSize.y);
  return std::max(1, static_cast<int>(std::lround(job.bucket * side / longer)));
}

}  // namespace

PictureRasterizer::PictureRasterizer(std::shared_ptr<const PictureDiskCache> disk)
    : disk_(std::move(disk)) {}

long PictureRasterizer::Pixels(const Job& job) {
  if (job.part) return static_cast<long>(job.part->width) * job.part->height;
  return static_cast<long>(AlongBucket(job, job.pictureSize.x)) *
         AlongBucket(job, job.pictureSize.y);
}

std::vector<std::size_t> PictureRasterizer::LargestFirst(const std::vector<Job>& jobs) {
  std::vector<std::size_t> order(jobs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return Pixels(jobs[a]) > Pixels(jobs[b]); });
  return order;
}

std::optional<PictureRasterizer::Source> PictureRasterizer::Read(const Job& job,
                                                                 std::string& error) {
  Source source;
  if (!ReadFile(job.file, source.svg)) {
    error = "cannot read the file";
    return std::nullopt;
  }
  if (!job.part) {
    source.width = AlongBucket(job, job.pictureSize.x);
    source.height = AlongBucket(job, job.pictureSize.y);
    return source;
  }
  const Part& part = *job.part;
  std::optional<std::string> cut =
      SvgPart::Cut(source.svg, part.origin, part.size, part.width, part.height);
  if (!cut) {
    error = "the picture cannot be cut to a part";
    return std::nullopt;
  }
  source.svg = std::move(*cut);
  source.width = part.width;
  source.height = part.height;
  return source;
}

PictureRasterizer::SurfacePointer PictureRasterizer::Kept(const Source& source) const {
  return disk_ ? disk_->Load(source.svg, source.width, source.height) : nullptr;
}

PictureRasterizer::SurfacePointer PictureRasterizer::Render(const Source& source,
                                                            std::string& error) const {
  const ImageLibrary& image = ImageLibrary::Shared();
  if (!image.IsLoaded()) {
    error = "SDL_image cannot be loaded (" + image.Error() + ")";
    return nullptr;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(source.svg.data(), static_cast<int>(source.svg.size()));
  if (!stream) {
    error = SDL_GetError();
    return nullptr;
  }
  SurfacePointer surface(image.LoadSizedSVG_RW(stream, source.width, source.height));
  SDL_RWclose(stream);
  if (!surface) {
    error = SDL_GetError();
    return nullptr;
  }
  if (disk_) disk_->Save(source.svg, source.width, source.height, *surface);
  return surface;
}

PictureRasterizer::SurfacePointer PictureRasterizer::Rasterize(const Job& job,
                                                               std::string& error) const {
  const std::optional<Source> source = Read(job, error);
  if (!source) return nullptr;
  if (SurfacePointer kept = Kept(*source)) return kept;
  return Render(*source, error);
}

std::vector<PictureRasterizer::SurfacePointer> PictureRasterizer::RasterizeAll(
    const std::vector<Job>& jobs, std::vector<std::string>& errors) const {
  std::vector<SurfacePointer> pixels(jobs.size());
  errors.assign(jobs.size(), std::string());
  std::vector<std::optional<Source>> sources(jobs.size());
  std::vector<std::size_t> missing;
  for (const std::size_t at : LargestFirst(jobs)) {
    sources[at] = Read(jobs[at], errors[at]);
    if (!sources[at]) continue;
    pixels[at] = Kept(*sources[at]);
    if (!pixels[at]) missing.push_back(at);
  }
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < missing.size(); i = next++) {
      pixels[missing[i]] = Render(*sources[missing[i]], errors[missing[i]]);
    }
  };
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t threads = std::min({cores, kMostThreads, missing.size()});
  // SDL's threads, which let go of the failure messages SDL keeps per thread.
  std::function<void()> task = work;
  std::vector<SDL_Thread*> helpers;
  for (std::size_t i = 1; i < threads; ++i) {
    helpers.push_back(SDL_CreateThread(
        [](void* task) {
          (*static_cast<std::function<void()>*>(task))();
          return 0;
        },
        "rasterizer", &task));
  }
  // The calling thread takes its share too, and all of it if no thread could start.
  work();
  for (SDL_Thread* helper : helpers) SDL_WaitThread(helper, nullptr);
  return pixels;
}

}  // namespace meteors
