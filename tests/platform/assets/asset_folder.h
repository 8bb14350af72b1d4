#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

  // Rewrites project.json as `edit` changes it.
  void EditProject(const std::function<void(nlohmann::json&)>& edit) const {
    const std::filesystem::path file = folder_ / "project.json";
    nlohmann::json project = nlohmann::json::parse(std::ifstream(file));
    edit(project);
    std::ofstream(file) << project.dump();
  }

  // Lists the test's scenes before the project's own, which the game's code needs in
  // every project it loads.
  void ListScenesFirst(const std::vector<std::string>& scenes) const {
    EditProject([&](nlohmann::json& project) {
      nlohmann::json listed(scenes);
      listed.insert(listed.end(), project["scenes"].begin(), project["scenes"].end());
      project["scenes"] = std::move(listed);
    });
  }

  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  TempDir folder_;
};

}  // namespace meteors
