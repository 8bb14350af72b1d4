#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "platform/assets/project_settings.h"
#include "platform/assets/scene_data.h"
#include "platform/data/asset_source.h"
#include "platform/data/data_asset.h"
#include "platform/data/json_document.h"
#include "platform/scene/template.h"

namespace meteors {

// The game's data under one assets folder:
//   project.json          tags, layers, collision matrix, scene lists, time settings,
//                         the privacy policy's address when it is a web page
//   scenes/<Name>.json    {"objects": [object, ...]}
//   templates/<Name>.json one object, the template's root, named after the file
//   data/<Name>.json      {"type": "IntegerVariable", fields...}
//   web/privacy_policy.html
//                         the game's own privacy policy, a page for the browser
// Templates and data assets are read on first use and then kept for the whole run, so
// each has one identity (pool keys and shared variables rely on it). Bad data throws
// DataError naming the file and the place inside it; nothing of a bad file is kept.
//
// project.json lists the scenes a player reaches under "scenes" and, apart, scenes made
// for development (sandboxes) under "developmentScenes". Only a development program,
// which declares a DevelopmentScenes, opens the latter.
class AssetLibrary : public AssetSource {
 public:
  // Made once, before main(), by a program that opens the development scenes.
  struct DevelopmentScenes {
    DevelopmentScenes();
  };

  // Reads project.json, configures the tag and layer tables from it and resolves every
  // ProjectTag, ProjectLayer and ProjectScene; one the project lacks is a DataError.
  explicit AssetLibrary(std::filesystem::path root);
  ~AssetLibrary();
  AssetLibrary(const AssetLibrary&) = delete;
  AssetLibrary& operator=(const AssetLibrary&) = delete;

  const ProjectSettings& Project() const { return project_; }
  const std::filesystem::path& Root() const override { return root_; }
  // Where the privacy policy page is in this folder (whether or not it is there).
  std::filesystem::path PrivacyPolicyPage() const;

  // nullptr when there is no such file.
  const Template* FindTemplate(std::string_view name) override;
  DataAsset* FindAsset(std::string_view name) override;
  // As Find, but a missing file is a DataError too.
  const Template& GetTemplate(std::string_view name);
  DataAsset& GetAsset(std::string_view name);

  bool HasScene(std::string_view name) const;
  // ReadSceneFile then BuildScene.
  SceneData ReadScene(std::string_view name);
  // The first half of reading a scene, safe on any thread: finds and parses its file,
  // and touches no cache and makes no object.
  JsonDocument ReadSceneFile(std::string_view name) const;
  // The second half, on the main thread: the scene's detached objects, from its parsed
  // file. Templates and data assets it names are read now unless already cached.
  SceneData BuildScene(std::string_view name, const JsonDocument& file);
  // How messages name the files: "assets/templates/NormalMeteor.json".
  std::string TemplateFile(std::string_view name) const override;
  std::string AssetFile(std::string_view name) const override;
  std::string SceneFile(std::string_view name) const;
  std::string ProjectFile() const;

 private:
  std::string Shown(const std::filesystem::path& file) const;
  void ReadProject();
  std::unique_ptr<Template> ReadTemplate(const std::string& name);
  std::unique_ptr<DataAsset> ReadAsset(const std::string& name);

  std::filesystem::path root_;
  ProjectSettings project_;
  // Reading one file may read others (a template's template, a data asset); the lock
  // is taken again on the same thread then.
  std::recursive_mutex mutex_;
  std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
  std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets_;
  std::set<std::string, std::less<>> beingRead_;
};

}  // namespace meteors
