#include "platform/storage/settings_snapshot.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

namespace meteors {

namespace {

// The -shm index is left out: SQLite rebuilds it from the log itself.
constexpr std::array<std::string_view, 3> kPartSuffixes = {"", "-wal", "-journal"};
constexpr int kMaxReadings = 20;
constexpr std::chrono::milliseconds kPauseAfterAChange{10};

// Each part's bytes, or nullopt where no regular file is.
using Reading = std::array<std::optional<std::string>, kPartSuffixes.size()>;

std::filesystem::path PartPath(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path path = file;
  path += suffix;
  return path;
}

std::string Reason(const std::filesystem::path& path) {
  return path.string() + ": " + std::strerror(errno);
}

// Non-blocking, so that a pipe put in a part's place cannot hold the game up.
bool ReadPart(const std::filesystem::path& path, std::optional<std::string>& bytes,
              std::string& error) {
  bytes.reset();
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (descriptor < 0) {
    if (errno == ENOENT) return true;
    error = Reason(path);
    return false;
  }
  struct stat info {};
  bool read = ::fstat(descriptor, &info) == 0;
  if (read && S_ISREG(info.st_mode)) {
    std::string content;
    char buffer[16384];
    ssize_t count = 0;
    while ((count = ::read(descriptor, buffer, sizeof buffer)) > 0) {
      content.append(buffer, static_cast<std::size_t>(count));
    }
    read = count == 0;
    if (read) bytes = std::move(content);
  }
  if (!read) error = Reason(path);
  ::close(descriptor);
  return read;
}

std::optional<Reading> ReadOnce(const std::filesystem::path& file, std::string& error) {
  Reading reading;
  for (std::size_t part = 0; part < kPartSuffixes.size(); ++part) {
    if (!ReadPart(PartPath(file, kPartSuffixes[part]), reading[part], error)) return std::nullopt;
  }
  return reading;
}

std::optional<Reading> ReadUntilSteady(const std::filesystem::path& file, std::string& error) {
  std::optional<Reading> previous = ReadOnce(file, error);
  for (int readings = 1; previous && readings < kMaxReadings; ++readings) {
    std::optional<Reading> next = ReadOnce(file, error);
    if (next && *next == *previous) return next;
    if (next) std::this_thread::sleep_for(kPauseAfterAChange);
    previous = std::move(next);
  }
  if (previous) error = "it kept changing while it was read";
  return std::nullopt;
}

bool WritePart(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

SettingsSnapshot::SettingsSnapshot(std::filesystem::path folder, std::filesystem::path file)
    : folder_(std::move(folder)), file_(std::move(file)) {}

SettingsSnapshot::SettingsSnapshot(SettingsSnapshot&& other) noexcept
    : folder_(std::exchange(other.folder_, {})), file_(std::move(other.file_)) {}

SettingsSnapshot::~SettingsSnapshot() {
  if (folder_.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
}

std::optional<SettingsSnapshot> SettingsSnapshot::Take(const std::filesystem::path& file,
                                                       std::string& error) {
  // Closing a descriptor of a file drops every lock this process holds on it, such as the one
  // another open store of this process keeps; a thread with a descriptor table of its own
  // holds none of them, so it is the one that opens and closes the parts.
  std::optional<Reading> reading;
  std::thread reader([&] {
    if (::unshare(CLONE_FILES) != 0) {
      error = std::string("cannot read it apart (") + std::strerror(errno) + ")";
      return;
    }
    reading = ReadUntilSteady(file, error);
  });
  reader.join();
  if (!reading) return std::nullopt;
  if (!reading->front()) {
    error = "it is not a regular file";
    return std::nullopt;
  }

  std::error_code pathError;
  std::string pattern =
      (std::filesystem::temp_directory_path(pathError) / "meteors-settings-XXXXXX").string();
  if (pathError || !mkdtemp(pattern.data())) {
    error = "cannot make a temporary folder to copy it into";
    return std::nullopt;
  }
  const std::filesystem::path folder = pattern;
  SettingsSnapshot snapshot(folder, folder / file.filename());
  for (std::size_t part = 0; part < kPartSuffixes.size(); ++part) {
    const std::optional<std::string>& bytes = (*reading)[part];
    if (bytes && !WritePart(PartPath(snapshot.file_, kPartSuffixes[part]), *bytes)) {
      error = "cannot copy it into " + folder.string();
      return std::nullopt;
    }
  }
  return snapshot;
}

}  // namespace meteors
