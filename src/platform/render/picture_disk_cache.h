#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace meteors {

// Rasterized pictures kept on disk between runs, so that a start-up reads pixels instead of
// rasterizing SVG again. An entry is keyed by the SVG's content and the pixel size, so an
// edited picture misses and is rasterized anew. Nothing read is trusted blindly: a file
// whose header, length or pixel checksum disagrees is ignored, and the next Save rewrites
// it. Saves go through a temporary file and a rename, so a reader sees a whole file or
// none. The cache is only a speed-up: a folder that cannot be read or written leaves every
// call a silent miss. Safe on any thread, once Preload (if called) has returned.
class PictureDiskCache {
 public:
  struct SurfaceFree {
    void operator()(SDL_Surface* surface) const;
  };
  using SurfacePointer = std::unique_ptr<SDL_Surface, SurfaceFree>;

  explicit PictureDiskCache(std::filesystem::path folder);

  // The user's cache folder for pictures: under $XDG_CACHE_HOME, else ~/.cache.
  static std::filesystem::path UserFolder();

  // The pixels of `svg` rasterized for width x height, or nullptr when none are kept.
  SurfacePointer Load(std::string_view svg, int width, int height) const;
  // Keeps 32-bit `pixels` of `svg` rasterized for width x height (a rasterizer may round
  // the size a pixel off); other formats are not kept.
  void Save(std::string_view svg, int width, int height, const SDL_Surface& pixels) const;
  // The same, with the file written on a thread of its own: the call returns once the pixels
  // are copied. Load waits for such writes first, and so does the cache's end.
  void SaveLater(std::string_view svg, int width, int height, const SDL_Surface& pixels) const;

  // Where the entry of `svg` at that size lives, whether or not it exists.
  std::filesystem::path EntryFile(std::string_view svg, int width, int height) const;
  const std::filesystem::path& Folder() const { return folder_; }

  // A start-up reads the entries its first frame will need while it opens the window: the
  // last run kept the list of those its first frame used (KeepStartList). Preload reads
  // and checks them on a thread of its own, so their pixels are ready; Load takes an entry
  // read so, waiting for the reading if it is still going on, and checks that it is the
  // one asked for, as it checks one read from its file. Call it once, first. False when the
  // folder has no start list: a first start, which reads nothing ahead.
  bool Preload();
  // Waits for the files being written.
  void WaitForWrites() const;
  // Keeps the list of the entries loaded or saved so far, for the next run's Preload (the
  // file written as SaveLater writes, unless it lists what Preload found listed), and stops
  // listing them. Entries preloaded and never asked for are let go.
  void KeepStartList() const;

 private:
  // An entry's pixels once its file was found whole (else none), with what it was made of.
  struct Entry {
    std::uint32_t askedWidth = 0;
    std::uint32_t askedHeight = 0;
    std::uint64_t svgLength = 0;
    std::uint64_t svgHash = 0;
    SurfacePointer pixels;
  };

  static Entry Decode(const std::string& bytes);
  // The file's bytes for the pixels, the pixels' checksum still to be filled in by Seal.
  static std::string Encode(std::string_view svg, int width, int height, const SDL_Surface& pixels);
  static void Seal(std::string& bytes);
  // Once each.
  void List(const std::string& name) const;
  // The entry read ahead under `name`, else the one read from its file now.
  Entry Take(const std::string& name) const;

  std::filesystem::path folder_;
  mutable std::mutex mutex_;
  mutable std::map<std::string, Entry> preloaded_;
  mutable bool listing_ = true;
  mutable std::vector<std::string> used_;
  // The start list as Preload read it.
  std::optional<std::string> startList_;
  // After what they use, so that their ends wait for the reading and writing before it goes.
  mutable std::vector<std::future<void>> writing_;
  std::shared_future<void> preloading_;
};

}  // namespace meteors
