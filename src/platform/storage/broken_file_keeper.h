#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace meteors {

// Moves a database file that cannot be used out of the way without losing it.
class BrokenFileKeeper {
 public:
  // Renames `file` to "<file>.broken-YYYYMMDD-HHMMSS" (the UTC time of `when`), adding
  // "-2", "-3"... when that name is taken, and takes its -wal, -shm and -journal companions
  // along under the same new name, so that the kept copy opens as it was and nothing of it
  // is played into a fresh file of the old name. Returns the new path,
  // or nullopt with `error` set: then the file is where it was, or, if only a companion
  // failed to follow, `error` says where each part is.
  static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                                        std::chrono::system_clock::time_point when,
                                                        std::string& error);
};

}  // namespace meteors
