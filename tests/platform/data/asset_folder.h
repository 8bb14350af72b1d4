#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace meteors {

// A scratch assets folder holding the real project.json, for data files written by a test.
class AssetFolder {
 public:
  AssetFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "meteors-assets-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    std::filesystem::copy_file(std::filesystem::path(METEORS_ASSETS_DIR) / "project.json",
                               path_ / "project.json");
  }
  ~AssetFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  AssetFolder(const AssetFolder&) = delete;
  AssetFolder& operator=(const AssetFolder&) = delete;

  // Writes `text` to a file relative to the folder ("templates/Rock.json").
  void Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace meteors
