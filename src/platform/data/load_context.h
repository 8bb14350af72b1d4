#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace meteors {

class AssetLibrary;
class DataAsset;
class GameObject;
class Template;

// Where a field codec is while it reads a file: the file name and the path inside it
// (for messages), the file's own objects (for references by path) and the asset library
// (for templates and data assets by name).
class LoadContext {
 public:
  LoadContext(std::string file, AssetLibrary& assets);

  // The path inside the file, built as values are entered: "components[3].meteorLevel".
  void Push(std::string_view key);
  void PushIndex(std::size_t index);
  void Pop();
  std::string Where() const;
  // Throws DataError with "file: path: message".
  [[noreturn]] void Fail(std::string_view message) const;

  // Objects of this file, so that paths like "Level Canvas/Pause Menu" resolve: a path
  // starts at a top-level object's name (a template's root is its top-level object).
  void SetTopLevel(std::vector<GameObject*> objects) { topLevel_ = std::move(objects); }
  // nullptr when nothing has that path.
  GameObject* FindObject(std::string_view path) const;
  const Template* FindTemplate(std::string_view name);
  DataAsset* FindAsset(std::string_view name);

  const std::string& File() const { return file_; }
  AssetLibrary& Assets() { return assets_; }

 private:
  std::string file_;
  AssetLibrary& assets_;
  std::vector<std::string> path_;
  std::vector<GameObject*> topLevel_;
};

}  // namespace meteors
