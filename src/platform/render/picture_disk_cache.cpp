#include "platform/render/picture_disk_cache.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

#include "platform/render/content_hash.h"

namespace meteors {

namespace {

// Read back on a machine of the other byte order, it differs, and the file is ignored.
constexpr std::uint64_t kMagic = 0x31'58'49'50'54'45'4d'00ull;  // "\0METPIX1"
constexpr int kBytesPerPixel = 4;

// The pixels may come out a pixel off the size asked for; the entry is found by the latter.
struct Header {
  std::uint64_t magic = kMagic;
  std::uint32_t askedWidth = 0;
  std::uint32_t askedHeight = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t format = 0;
  std::uint32_t reserved = 0;
  std::uint64_t svgLength = 0;
  std::uint64_t svgHash = 0;
  std::uint64_t pixelHash = 0;
};

struct FileClose {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileClose>;

std::string_view PixelBytes(const SDL_Surface& surface) {
  return {static_cast<const char*>(surface.pixels),
          static_cast<std::size_t>(surface.pitch) * static_cast<std::size_t>(surface.h)};
}

bool TightlyPacked(const SDL_Surface& surface) {
  return surface.format->BytesPerPixel == kBytesPerPixel &&
         surface.pitch == surface.w * kBytesPerPixel;
}

// Unique among the processes and threads that may save the same entry at once.
std::string TemporarySuffix() {
  static std::atomic<unsigned> counter{0};
  return ".tmp." + std::to_string(getpid()) + "." +
         std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + "." +
         std::to_string(counter++);
}

}  // namespace

void PictureDiskCache::SurfaceFree::operator()(SDL_Surface* surface) const {
  SDL_FreeSurface(surface);
}

PictureDiskCache::PictureDiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path PictureDiskCache::UserFolder() {
  const std::filesystem::path appFolder = std::filesystem::path("meteors") / "pictures";
  if (const char* cacheHome = std::getenv("XDG_CACHE_HOME");
      cacheHome && std::filesystem::path(cacheHome).is_absolute()) {
    return std::filesystem::path(cacheHome) / appFolder;
  }
  const char* home = std::getenv("HOME");
  if (!home || !std::filesystem::path(home).is_absolute()) return {};
  return std::filesystem::path(home) / ".cache" / appFolder;
}

std::filesystem::path PictureDiskCache::EntryFile(std::string_view svg, int width,
                                                  int height) const {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d.pixels",
                static_cast<unsigned long long>(ContentHash::Of(svg)), width, height);
  return folder_ / name;
}

PictureDiskCache::SurfacePointer PictureDiskCache::Load(std::string_view svg, int width,
                                                        int height) const {
  if (folder_.empty()) return nullptr;
  const FilePointer file(std::fopen(EntryFile(svg, width, height).c_str(), "rb"));
  if (!file) return nullptr;
  Header header;
  if (std::fread(&header, sizeof header, 1, file.get()) != 1) return nullptr;
  if (header.magic != kMagic || header.askedWidth != static_cast<std::uint32_t>(width) ||
      header.askedHeight != static_cast<std::uint32_t>(height) ||
      header.width > header.askedWidth + 1 || header.height > header.askedHeight + 1 ||
      header.width == 0 || header.height == 0 || header.svgLength != svg.size() ||
      header.svgHash != ContentHash::Of(svg) ||
      SDL_BYTESPERPIXEL(header.format) != kBytesPerPixel) {
    return nullptr;
  }
  SurfacePointer surface(SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(header.width), static_cast<int>(header.height), 32, header.format));
  if (!surface || !TightlyPacked(*surface)) return nullptr;
  const std::string_view pixels = PixelBytes(*surface);
  if (std::fread(surface->pixels, 1, pixels.size(), file.get()) != pixels.size() ||
      std::fgetc(file.get()) != EOF || ContentHash::Of(pixels) != header.pixelHash) {
    return nullptr;
  }
  return surface;
}

void PictureDiskCache::Save(std::string_view svg, int width, int height,
                            const SDL_Surface& pixels) const {
  if (folder_.empty() || !TightlyPacked(pixels)) return;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return;
  Header header;
  header.askedWidth = static_cast<std::uint32_t>(width);
  header.askedHeight = static_cast<std::uint32_t>(height);
  header.width = static_cast<std::uint32_t>(pixels.w);
  header.height = static_cast<std::uint32_t>(pixels.h);
  header.format = pixels.format->format;
  header.svgLength = svg.size();
  header.svgHash = ContentHash::Of(svg);
  header.pixelHash = ContentHash::Of(PixelBytes(pixels));

  const std::filesystem::path entry = EntryFile(svg, width, height);
  std::filesystem::path temporary = entry;
  temporary += TemporarySuffix();
  bool written = false;
  if (FilePointer file{std::fopen(temporary.c_str(), "wb")}) {
    const std::string_view bytes = PixelBytes(pixels);
    written = std::fwrite(&header, sizeof header, 1, file.get()) == 1 &&
              std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    written = std::fclose(file.release()) == 0 && written;
  }
  if (written) std::filesystem::rename(temporary, entry, error);
  if (!written || error) std::filesystem::remove(temporary, error);
}

}  // namespace meteors
