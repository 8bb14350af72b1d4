/*
 * Turns SVG files, or parts cut from them, into pixel surfaces, asking the disk cache first and
 * SDL_image on a miss. A job is read into a source, its SVG text and pixel size, and that same
 * source is the key its pixels are looked up and saved under. A single job runs straight through
 * on the caller's thread. A batch does its reading and lookups there too, then shares the misses
 * among threads, large parts split into bands. A failure comes back as a null surface with its
 * reason in the error text.
 */
#include "platform/render/picture_rasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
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
  // With a bucket of 256, a 100 x 50 picture becomes 256 x 128; a side that would round to 0 still
  // gets one pixel.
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

// Returns indices rather than jobs, so that results can go back to each job's own place; jobs of
// equal size keep their order.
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
  // The cut text replaces the whole file's, so a part's cache entry is keyed by what is actually
  // drawn.
  source.svg = std::move(*cut);
  source.width = part.width;
  source.height = part.height;
  return source;
}

PictureRasterizer::SurfacePointer PictureRasterizer::Kept(const Source& source) const {
  return disk_ ? disk_->Load(source.svg, source.width, source.height) : nullptr;
}

PictureRasterizer::SurfacePointer PictureRasterizer::Render(const Source& source,
                                                            std::string& error) {
  const ImageLibrary& image = ImageLibrary::Shared();
  if (!image.IsLoaded()) {
    error = "SDL_image cannot be loaded (" + image.Error() + ")";
    return nullptr;
  }
  // The stream reads the text in place without copying it, so the source must outlive the call. An
  // empty file fails here, as SDL refuses a stream of size 0.
  SDL_RWops* stream = SDL_RWFromConstMem(source.svg.data(), static_cast<int>(source.svg.size()));
  if (!stream) {
    error = SDL_GetError();
    return nullptr;
  }
  SurfacePointer surface(image.LoadSizedSVG_RW(stream, source.width, source.height));
  // The SVG loader leaves its stream open, so it is closed here whether or not loading succeeded.
  SDL_RWclose(stream);
  if (!surface) error = SDL_GetError();
  return surface;
}

void PictureRasterizer::Keep(const Source& source, const SDL_Surface& pixels) const {
  if (disk_) disk_->SaveLater(source.svg, source.width, source.height, pixels);
}

PictureRasterizer::SurfacePointer PictureRasterizer::Rasterize(const Job& job,
                                                               std::string& error) const {
  const std::optional<Source> source = Read(job, error);
  if (!source) return nullptr;
  if (SurfacePointer kept = Kept(*source)) return kept;
  SurfacePointer pixels = Render(*source, error);
  if (pixels) Keep(*source, *pixels);
  return pixels;
}

// Splits a part into bands of whole rows, top to bottom, or returns nothing when it is to be drawn
// in one piece. The count is the pixels over kBandPixels, rounded up, but at most `most` and never
// more than the rows, so no band is empty.
std::vector<PictureRasterizer::Part> PictureRasterizer::Bands(const Part& part, std::size_t most) {
  const long pixels = static_cast<long>(part.width) * part.height;
  const long count = std::min({static_cast<long>(most), static_cast<long>(part.height),
                               (pixels + kBandPixels - 1) / kBandPixels});
  if (pixels <= kBandPixels || count < 2) return {};
  std::vector<Part> bands;
  const float unitsPerRow = part.size.y / static_cast<float>(part.height);
  for (long band = 0, top = 0; band < count; ++band) {
    // Computed from the full height each time, so rounding does not add up and the last band ends
    // on the last row: 10 rows in 3 bands end at 3, 6 and 10.
    const int bottom = static_cast<int>((band + 1) * part.height / count);
    bands.push_back({{part.origin.x, part.origin.y + static_cast<float>(top) * unitsPerRow},
                     {part.size.x, static_cast<float>(bottom - top) * unitsPerRow},
                     part.width,
                     static_cast<int>(bottom - top)});
    top = bottom;
  }
  return bands;
}

// Results and errors stand at their job's index, whatever order the work is done in.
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
    // Filled largest first, and the tasks follow this order, so the longest work starts early.
    if (!pixels[at]) missing.push_back(at);
  }
  // hardware_concurrency may return 0 when the count is unknown.
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t threads = std::min(cores, kMostThreads);

  // One task per missing picture, or per band of a large part: the bands are rasterized
  // apart into rows of the picture's pixels, made beforehand, and the last one done keeps it.
  struct Task {
    std::size_t job = 0;
    int top = 0;
    std::optional<Source> band;
  };
  std::vector<Task> tasks;
  std::vector<std::atomic<int>> bandsLeft(jobs.size());
  std::vector<std::atomic<bool>> bandFailed(jobs.size());
  for (const std::size_t at : missing) {
    std::vector<Task> split;
    const Job& job = jobs[at];
    for (const Part& band : job.part ? Bands(*job.part, threads) : std::vector<Part>()) {
      std::string ignored;
      std::optional<Source> source = Read({job.file, job.pictureSize, job.bucket, band}, ignored);
      // One band that cannot be cut drops the whole split, and the picture is drawn as a single
      // task.
      if (!source) {
        split.clear();
        break;
      }
      // A band's top is the sum of the heights before it: heights 3, 3 and 4 give tops 0, 3 and 6.
      split.push_back({at, split.empty() ? 0 : split.back().top + split.back().band->height,
                       std::move(source)});
    }
    if (!split.empty()) {
      pixels[at].reset(SDL_CreateRGBSurfaceWithFormat(0, job.part->width, job.part->height, 32,
                                                      SDL_PIXELFORMAT_RGBA32));
    }
    if (split.empty() || !pixels[at]) {
      tasks.push_back({at, 0, std::nullopt});
      continue;
    }
    // Set before any thread starts, and equal to the bands queued, so that exactly one task brings
    // it to 0.
    bandsLeft[at] = static_cast<int>(split.size());
    std::move(split.begin(), split.end(), std::back_inserter(tasks));
  }
  // Takes no lock: a whole picture has its slot to itself, and bands write separate rows of a
  // surface that already exists.
  const auto run = [&](Task& task) {
    const std::size_t at = task.job;
    if (!task.band) {
      pixels[at] = Render(*sources[at], errors[at]);
      if (pixels[at]) Keep(*sources[at], *pixels[at]);
      return;
    }
    std::string error;
    const SurfacePointer band = Render(*task.band, error);
    SDL_Surface& whole = *pixels[at];
    // Rows are copied as raw bytes, so a band of another size or pixel format counts as failed.
    if (band && band->w == whole.w && band->h == task.band->height &&
        band->format->format == whole.format->format) {
      for (int row = 0; row < band->h; ++row) {
        std::memcpy(static_cast<char*>(whole.pixels) + (task.top + row) * whole.pitch,
                    static_cast<const char*>(band->pixels) + row * band->pitch,
                    static_cast<std::size_t>(band->w) * whole.format->BytesPerPixel);
      }
    } else {
      // Must come before the countdown below, or the last band could miss it and keep a picture
      // with a hole.
      bandFailed[at] = true;
    }
    if (--bandsLeft[at] > 0) return;
    if (bandFailed[at]) {
      pixels[at].reset();
      errors[at] = "a band of the picture could not be rasterized";
    } else {
      Keep(*sources[at], whole);
    }
  };
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // Each fetch of the counter hands out a different index, so no task runs twice.
    for (std::size_t i = next++; i < tasks.size(); i = next++) run(tasks[i]);
  };
  // SDL's threads, which let go of the failure messages SDL keeps per thread.
  std::function<void()> task = work;
  std::vector<SDL_Thread*> helpers;
  // Starts at 1 because the caller is a worker too: 3 tasks with 8 threads allowed start 2
  // helpers.
  for (std::size_t i = 1; i < std::min(threads, tasks.size()); ++i) {
    helpers.push_back(SDL_CreateThread(
        [](void* task) {
          (*static_cast<std::function<void()>*>(task))();
          return 0;
        },
        "rasterizer", &task));
  }
  // The calling thread takes its share too, and all of it if no thread could start.
  work();
  // The helpers use this call's locals, so all must end before it returns; SDL ignores the null of
  // a thread that did not start.
  for (SDL_Thread* helper : helpers) SDL_WaitThread(helper, nullptr);
  return pixels;
}

}  // namespace meteors
