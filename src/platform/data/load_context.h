#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace meteors {

class AssetSource;
class DataAsset;
class GameObject;
class Template;

// Where a field codec is while it reads a file: the file name and the path inside it
// (for messages), the file's own objects (for references by path) and the source of the
// assets it names (templates and data assets by name, files by path).
class LoadContext {
 public:
  using Path = std::vector<std::string>;

  LoadContext(std::string file, AssetSource& assets);

  // The path inside the file, built as values are entered: "components[3].meteorLevel".
  void Push(std::string_view key);
  void PushIndex(std::size_t index);
  void Pop();
  std::string Where() const;
  // Fields are read after the file's objects are built; they come back to where their
  // component was.
  const Path& CurrentPath() const { return path_; }
  void SetPath(Path path) { path_ = std::move(path); }
  // Throws DataError with "file: path: message" ("file: message" at the top).
  [[noreturn]] void Fail(std::string_view message) const;

  // Objects of this file, so that paths like "Level Canvas/Pause Menu" resolve: a path
  // starts at a top-level object's name (a template's root is its top-level object).
  void SetTopLevel(std::vector<GameObject*> objects) { topLevel_ = std::move(objects); }
  // nullptr when nothing has that path.
  GameObject* FindObject(std::string_view path) const;
  // The object at the path, or a failure that says which step of the path is wrong.
  GameObject& ObjectAt(std::string_view path) const;
  // An object of a template: "" is its root, "Picture/Glow" a descendant.
  GameObject& ObjectInTemplate(const Template& source, std::string_view path) const;

  // nullptr when the library has no file of that name; bad data in that file throws.
  const Template* FindTemplate(std::string_view name);
  DataAsset* FindAsset(std::string_view name);
  [[noreturn]] void FailNoTemplate(std::string_view name) const;
  [[noreturn]] void FailNoAsset(std::string_view name) const;

  // Inside a template's own file, "template:<its name>/Path" names its own objects.
  void SetOwnTemplate(std::string name) { ownTemplate_ = std::move(name); }
  const std::string& OwnTemplate() const { return ownTemplate_; }

  const std::string& File() const { return file_; }
  AssetSource& Assets() { return assets_; }

 private:
  std::string file_;
  AssetSource& assets_;
  Path path_;
  std::vector<GameObject*> topLevel_;
  std::string ownTemplate_;
};

}  // namespace meteors
