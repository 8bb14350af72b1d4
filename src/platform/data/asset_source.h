#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace meteors {

class DataAsset;
class Template;

// What a file being read may name outside itself: templates and data assets by name, and
// the files of the assets folder (pictures, sounds) by path. The asset library is the one
// the game reads with.
class AssetSource {
 public:
  virtual const std::filesystem::path& Root() const = 0;
  // nullptr when there is no such file; bad data in that file throws.
  virtual const Template* FindTemplate(std::string_view name) = 0;
  virtual DataAsset* FindAsset(std::string_view name) = 0;
  // How messages name the files: "assets/templates/NormalMeteor.json".
  virtual std::string TemplateFile(std::string_view name) const = 0;
  virtual std::string AssetFile(std::string_view name) const = 0;

 protected:
  ~AssetSource() = default;
};

}  // namespace meteors
