#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace meteors {

// A scratch assets folder holding the real project.json, for data files written by a test.
class AssetFolder {
 public:
  AssetFolder() {
    std::filesystem::copy_file(std::filesystem::path(METEORS_ASSETS_DIR) / "project.json",
                               folder_ / "project.json");
  }

  // Writes `text` to a file relative to the folder ("templates/Rock.json").
  void Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = folder_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  TempDir folder_;
};

}  // namespace meteors
