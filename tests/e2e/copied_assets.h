#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_dir.h"

namespace meteors {

// A throw-away copy of the game's whole assets folder, for a test that changes a few of
// its JSON files (a tag the trace needs, say) and plays the real game on it.
class CopiedAssets {
 public:
  CopiedAssets() {
    std::filesystem::copy(METEORS_ASSETS_DIR, folder_.Path(),
                          std::filesystem::copy_options::recursive);
  }

  // Declares one more tag in project.json.
  void AddTag(const std::string& tag) const {
    nlohmann::json project = Read("project.json");
    project["tags"].push_back(tag);
    Write("project.json", project);
  }

  nlohmann::json Read(const std::string& relative) const {
    std::ifstream file(folder_ / relative);
    return nlohmann::json::parse(file);
  }
  void Write(const std::string& relative, const nlohmann::json& value) const {
    std::ofstream(folder_ / relative) << value.dump(2);
  }

  std::string Path() const { return folder_.Path().string(); }

 private:
  TempDir folder_;
};

}  // namespace meteors
