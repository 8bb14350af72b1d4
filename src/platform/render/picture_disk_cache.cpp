#include "platform/render/picture_disk_cache.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include "platform/render/content_hash.h"

namespace meteors {

namespace {

// Read back on a machine of the other byte order, it differs, and the file is ignored.
constexpr std::uint64_t kMagic = 0x31'58'49'50'54'45'4d'00ull;  // "\0METPIX1"
constexpr int kBytesPerPixel = 4;
constexpr const char* kStartList = "start-list";
constexpr std::string_view kEntryExtension = ".pixels";
// What EntryFile can put in a name: hex digits, the sizes with their 'x' and '-', and the
// extension. There is no '/' among them, so a listed name stays within the folder.
constexpr const char* kEntryNameCharacters = "0123456789abcdefilpsx.-";

// The pixels may come out a pixel off the size asked for; the entry is found by the latter.
struct Header {
  std::uint64_t magic = kMagic;
  std::uint32_t askedWidth = 0;
  std::uint32_t askedHeight = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t format = 0;
  // Makes the 32-bit fields an even number, so the 64-bit ones after them follow without a gap and
  // the header can be written as raw bytes.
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

// Tells whether the pixels form one unbroken run that can be hashed, stored and copied at once: a
// surface 100 pixels wide must have a pitch of 400.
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

// The whole file, or nothing when it cannot be read. Only a regular file is read: a folder,
// a device or a FIFO in an entry's place is a miss, and opening never waits for a writer.
std::string ReadWhole(const std::filesystem::path& source) {
  const int descriptor = open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return {};
  FilePointer file{fdopen(descriptor, "rb")};
  if (!file) {
    close(descriptor);
    return {};
  }
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return {};
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) bytes.clear();
  return bytes;
}

// Written in place of the file, whole or not at all: through a temporary file and a rename.
bool WriteWhole(const std::filesystem::path& target, std::string_view bytes) {
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  if (error) return false;
  std::filesystem::path temporary = target;
  temporary += TemporarySuffix();
  bool written = false;
  if (FilePointer file{std::fopen(temporary.c_str(), "wb")}) {
    written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    written = std::fclose(file.release()) == 0 && written;
  }
  if (written) std::filesystem::rename(temporary, target, error);
  // A folder in the entry's place is not ours to keep: it goes, and the entry takes its place.
  if (written && error && std::filesystem::is_directory(std::filesystem::symlink_status(target))) {
    std::filesystem::remove_all(target, error);
    if (!error) std::filesystem::rename(temporary, target, error);
  }
  if (!written || error) std::filesystem::remove(temporary, error);
  return written && !error;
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
  // An empty folder turns the cache off: Load, Save, Preload and KeepStartList all return at once.
  if (!home || !std::filesystem::path(home).is_absolute()) return {};
  return std::filesystem::path(home) / ".cache" / appFolder;
}

std::filesystem::path PictureDiskCache::EntryFile(std::string_view svg, int width,
                                                  int height) const {
  char name[64];
  // A picture asked for at 64 x 32 gets sixteen hex digits and then "-64x32.pixels", so each size
  // of an SVG has its own file. Even the longest sizes fit the buffer.
  std::snprintf(name, sizeof name, "%016llx-%dx%d.pixels",
                static_cast<unsigned long long>(ContentHash::Of(svg)), width, height);
  return folder_ / name;
}

PictureDiskCache::Entry PictureDiskCache::Decode(const std::string& bytes) {
  // Each early return below hands this back without pixels, which Load takes as a miss.
  Entry entry;
  if (bytes.size() < sizeof(Header)) return entry;
  Header header;
  std::memcpy(&header, bytes.data(), sizeof header);
  // One pixel over the asked size is let through for the rasterizer's rounding: asked for 64, a
  // width of 65 passes and 66 does not.
  if (header.magic != kMagic || header.width > header.askedWidth + 1 ||
      header.height > header.askedHeight + 1 || header.width == 0 || header.height == 0 ||
      SDL_BYTESPERPIXEL(header.format) != kBytesPerPixel) {
    return entry;
  }
  SurfacePointer surface(SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(header.width), static_cast<int>(header.height), 32, header.format));
  if (!surface || !TightlyPacked(*surface)) return entry;
  const std::string_view stored = std::string_view(bytes).substr(sizeof header);
  // The length is compared first, so the copy below fills the surface exactly; the hash then
  // catches altered pixels.
  if (stored.size() != PixelBytes(*surface).size() || ContentHash::Of(stored) != header.pixelHash) {
    return entry;
  }
  std::memcpy(surface->pixels, stored.data(), stored.size());
  entry.askedWidth = header.askedWidth;
  entry.askedHeight = header.askedHeight;
  entry.svgLength = header.svgLength;
  entry.svgHash = header.svgHash;
  entry.pixels = std::move(surface);
  return entry;
}

PictureDiskCache::SurfacePointer PictureDiskCache::Load(std::string_view svg, int width,
                                                        int height) const {
  if (folder_.empty()) return nullptr;
  const std::string name = EntryFile(svg, width, height).filename().string();
  Entry entry = Take(name);
  if (!entry.pixels || entry.askedWidth != static_cast<std::uint32_t>(width) ||
      entry.askedHeight != static_cast<std::uint32_t>(height) || entry.svgLength != svg.size() ||
      entry.svgHash != ContentHash::Of(svg)) {
    return nullptr;
  }
  List(name);
  return std::move(entry.pixels);
}

PictureDiskCache::Entry PictureDiskCache::Take(const std::string& name) const {
  if (preloading_.valid()) preloading_.wait();
  WaitForWrites();
  {
    const std::lock_guard lock(mutex_);
    if (auto found = preloaded_.find(name); found != preloaded_.end()) {
      Entry entry = std::move(found->second);
      preloaded_.erase(found);
      return entry;
    }
  }
  return Decode(ReadWhole(folder_ / name));
}

bool PictureDiskCache::Preload() {
  std::error_code error;
  if (folder_.empty() || !std::filesystem::exists(folder_ / kStartList, error)) return false;
  preloading_ = std::async(std::launch::async, [this] {
    std::string listed = ReadWhole(folder_ / kStartList);
    std::istringstream list(listed);
    std::map<std::string, Entry> read;
    for (std::string name; std::getline(list, name);) {
      // The list is a file like any other here: only plain entry names are followed.
      if (name.find_first_not_of(kEntryNameCharacters) != std::string::npos ||
          !name.ends_with(kEntryExtension)) {
        continue;
      }
      read[name] = Decode(ReadWhole(folder_ / name));
    }
    const std::lock_guard lock(mutex_);
    preloaded_ = std::move(read);
    startList_ = std::move(listed);
  });
  return true;
}

void PictureDiskCache::KeepStartList() const {
  if (folder_.empty()) return;
  if (preloading_.valid()) preloading_.wait();
  std::string list;
  {
    const std::lock_guard lock(mutex_);
    if (!listing_) return;
    listing_ = false;
    for (const std::string& name : used_) list += name + "\n";
    used_.clear();
    preloaded_.clear();
    // A start like the last one leaves its list as it is: a file replaced is one more write,
    // and the old one's blocks to free.
    if (startList_ && *startList_ == list) return;
  }
  // Written by a thread of its own, as entries saved later are: the first frame is waiting.
  std::future<void> writing =
      std::async(std::launch::async,
                 [file = folder_ / kStartList, list = std::move(list)] { WriteWhole(file, list); });
  const std::lock_guard lock(mutex_);
  writing_.push_back(std::move(writing));
}

std::string PictureDiskCache::Encode(std::string_view svg, int width, int height,
                                     const SDL_Surface& pixels) {
  Header header;
  header.askedWidth = static_cast<std::uint32_t>(width);
  header.askedHeight = static_cast<std::uint32_t>(height);
  header.width = static_cast<std::uint32_t>(pixels.w);
  header.height = static_cast<std::uint32_t>(pixels.h);
  header.format = pixels.format->format;
  header.svgLength = svg.size();
  header.svgHash = ContentHash::Of(svg);
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes += PixelBytes(pixels);
  return bytes;
}

void PictureDiskCache::Seal(std::string& bytes) {
  Header header;
  std::memcpy(&header, bytes.data(), sizeof header);
  header.pixelHash = ContentHash::Of(std::string_view(bytes).substr(sizeof header));
  std::memcpy(bytes.data(), &header, sizeof header);
}

void PictureDiskCache::List(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  if (listing_ && std::find(used_.begin(), used_.end(), name) == used_.end()) {
    used_.push_back(name);
  }
}

void PictureDiskCache::Save(std::string_view svg, int width, int height,
                            const SDL_Surface& pixels) const {
  if (folder_.empty() || !TightlyPacked(pixels)) return;
  std::string bytes = Encode(svg, width, height, pixels);
  Seal(bytes);
  const std::filesystem::path entry = EntryFile(svg, width, height);
  if (WriteWhole(entry, bytes)) List(entry.filename().string());
}

void PictureDiskCache::SaveLater(std::string_view svg, int width, int height,
                                 const SDL_Surface& pixels) const {
  if (folder_.empty() || !TightlyPacked(pixels)) return;
  // Listed now, for a start list kept before the write ends: a missing entry is a miss.
  const std::filesystem::path entry = EntryFile(svg, width, height);
  List(entry.filename().string());
  std::future<void> writing =
      std::async(std::launch::async, [entry, bytes = Encode(svg, width, height, pixels)]() mutable {
        Seal(bytes);
        WriteWhole(entry, bytes);
      });
  const std::lock_guard lock(mutex_);
  writing_.push_back(std::move(writing));
}

void PictureDiskCache::WaitForWrites() const {
  std::vector<std::future<void>> writing;
  {
    const std::lock_guard lock(mutex_);
    writing.swap(writing_);
  }
  for (std::future<void>& write : writing) write.wait();
}

}  // namespace meteors
