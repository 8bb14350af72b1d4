#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_dir.h"

namespace meteors {

// A throw-away assets folder: the game's own project.json (tags, layers, scene list) and
// phrase tables, plus the scenes, templates and data assets a test writes into it.
class AssetsFolder {
 public:
  AssetsFolder() {
    std::ifstream source(std::filesystem::path(METEORS_ASSETS_DIR) / "project.json");
    project_ = nlohmann::json::parse(source);
    SaveProject();
    std::filesystem::copy(std::filesystem::path(METEORS_ASSETS_DIR) / "text", folder_ / "text");
  }

  // Copies the rest of the game's assets (scenes, templates, data, pictures, sounds), for
  // a test that changes one file of the real game.
  void CopyGameAssets() const {
    for (const char* folder : {"scenes", "templates", "data", "sprites", "sounds"}) {
      std::filesystem::copy(std::filesystem::path(METEORS_ASSETS_DIR) / folder, folder_ / folder,
                            std::filesystem::copy_options::recursive);
    }
  }

  // Writes scenes/<name>.json and lists the scene in project.json.
  void AddScene(const std::string& name, const std::string& text) {
    Write("scenes/" + name + ".json", text);
    project_["scenes"].push_back(name);
    SaveProject();
  }

  // Writes any file under the folder: "templates/Rock.json", "data/CurrentScore.json".
  void Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = folder_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  // The scene a run opens when no --scene is given.
  std::string FirstScene() const { return project_["scenes"].at(0).get<std::string>(); }

  std::string Path() const { return folder_.Path().string(); }
  std::string File(const std::string& relative) const { return (folder_ / relative).string(); }

 private:
  void SaveProject() const { Write("project.json", project_.dump(2)); }

  TempDir folder_;
  nlohmann::json project_;
};

}  // namespace meteors
