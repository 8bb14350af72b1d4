/*
 * Sets a database file aside by finding a name that is unused for it and its companions, then
 * renaming the main file and after it each companion that exists. The name search must come first,
 * because a POSIX rename silently replaces an existing target. The steps are not undone on
 * failure: the error text tells how far the move got.
 */
#include "platform/storage/broken_file_keeper.h"

#include <array>
#include <ctime>
#include <string_view>
#include <system_error>

namespace meteors {

namespace {

// A rollback journal or write-ahead log left beside a fresh file would be played into it.
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};
constexpr int kMaxNameAttempts = 1000;

std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
  path += suffix;
  return path;
}

// symlink_status does not follow links, so a dangling link still counts as a taken name.
bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// A name is free only when the file and both companions are, so the three stay together.
bool IsFree(const std::filesystem::path& candidate) {
  if (Exists(candidate)) return false;
  for (std::string_view suffix : kCompanionSuffixes) {
    if (Exists(WithSuffix(candidate, suffix))) return false;
  }
  return true;
}

// UTC keeps the name independent of the time zone; a four-digit year gives 15 characters, well
// within the buffer.
std::string Timestamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

std::optional<std::filesystem::path> FreeName(const std::filesystem::path& file,
                                              std::chrono::system_clock::time_point when) {
  const std::filesystem::path base = WithSuffix(file, ".broken-" + Timestamp(when));
  if (IsFree(base)) return base;
  // The plain name counts as the first, so the suffixes run from "-2" to "-1000" before giving up.
  for (int counter = 2; counter <= kMaxNameAttempts; ++counter) {
    std::filesystem::path candidate = WithSuffix(base, "-" + std::to_string(counter));
    if (IsFree(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> BrokenFileKeeper::KeepAside(
    const std::filesystem::path& file, std::chrono::system_clock::time_point when,
    std::string& error) {
  const std::optional<std::filesystem::path> target = FreeName(file, when);
  if (!target) {
    error = "no free name beside it";
    return std::nullopt;
  }
  std::error_code renameError;
  // The main file goes first: if this fails, no companion has moved and the set is still whole
  // under its old name.
  std::filesystem::rename(file, *target, renameError);
  if (renameError) {
    error = renameError.message();
    return std::nullopt;
  }
  for (std::string_view suffix : kCompanionSuffixes) {
    const std::filesystem::path companion = WithSuffix(file, suffix);
    if (!Exists(companion)) continue;
    // The suffix follows the complete new name, counter included: "x.broken-T-2" gets
    // "x.broken-T-2-wal", which is where SQLite looks for it.
    std::filesystem::rename(companion, WithSuffix(*target, suffix), renameError);
    if (renameError) {
      error = "moved it to " + target->string() + ", but " + companion.string() +
              " could not follow (" + renameError.message() + ")";
      return std::nullopt;
    }
  }
  return target;
}

}  // namespace meteors
