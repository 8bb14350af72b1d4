#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/storage/settings_store.h"

namespace meteors {

// The one file of `folder` that the store kept aside (not its companions), or nullopt.
inline std::optional<std::filesystem::path> KeptFile(const std::filesystem::path& folder) {
  const std::string keptPrefix = std::string(SettingsStore::kFileName) + ".broken-";
  std::optional<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const bool companion =
        name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (!name.starts_with(keptPrefix) || companion) continue;
    if (kept) ADD_FAILURE() << "more than one kept file: " << *kept << ", " << entry.path();
    kept = entry.path();
  }
  return kept;
}

}  // namespace meteors
