/*
 * Reads the project's settings, templates, data assets and scenes from JSON files under one root
 * folder. The constructor reads the project file first, because it sets up the tag and layer
 * tables that later reads look names up in. Templates and assets are read at their first request
 * and kept by name, so later requests share one object; a scene is built anew each time. A
 * LoadContext carries the path to the value being read: a key or index is pushed before the value
 * and popped after it, so an error names the exact place.
 */
#include "platform/assets/asset_library.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

#include "platform/assets/object_reader.h"
#include "platform/assets/requirement_check.h"
#include "platform/base/web_address.h"
#include "platform/data/data_error.h"
#include "platform/data/field_codec.h"
#include "platform/data/json_document.h"
#include "platform/data/load_context.h"
#include "platform/data/spelling_hint.h"
#include "platform/data/type_builder.h"
#include "platform/scene/project_name.h"
#include "platform/scene/tags_and_layers.h"
#include "platform/scene/type_info.h"

namespace meteors {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProjectFile = "project.json";
constexpr std::string_view kScenesFolder = "scenes";
constexpr std::string_view kTemplatesFolder = "templates";
constexpr std::string_view kDataFolder = "data";
constexpr std::string_view kPrivacyPolicyPage = "web/privacy_policy.html";
// The time settings in seconds: a shorter step would take too many steps a frame, a longer
// one lets bodies tunnel, and a frame may stand for at most a second of play.
constexpr double kShortestTime = 1e-3;
constexpr double kLongestPhysicsStep = 0.1;
constexpr double kLongestFrameTime = 1;
// In world units per second squared, a hundred times the earth's.
constexpr double kStrongestGravity = 1e3;

// Set before main() in a development program.
bool& DevelopmentProgram() {
  // A local static is made at the first call, so a DevelopmentScenes object in another source file
  // can set it whatever order the files' globals are constructed in.
  static bool development = false;
  return development;
}

// Stops at a misspelled key, which would otherwise be ignored and leave its setting quietly at the
// default. The key is pushed without a matching pop, because Fail does not return.
void RejectUnknownKeys(const DataNode& node, std::initializer_list<std::string_view> allowed,
                       LoadContext& context) {
  std::vector<std::string> names(allowed.begin(), allowed.end());
  for (std::size_t i = 0; i < node.Size(); ++i) {
    const std::string key = node.KeyAt(i);
    if (std::find(names.begin(), names.end(), key) != names.end()) continue;
    context.Push(key);
    const std::string closest = ClosestName(key, names);
    context.Fail("unknown key" + (closest.empty() ? "" : "; did you mean '" + closest + "'?") +
                 " (expected " + JoinNames(names) + ")");
  }
}

// Reads a list of names, keeps its order and refuses duplicates. Each name is compared with those
// before it, so the error points at the repeat: in A, B, A it is index 2.
std::vector<std::string> ReadNames(const DataNode& node, LoadContext& context) {
  std::vector<std::string> names;
  FieldCodec<std::vector<std::string>>::Load(names, node, context);
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (names[i] != names[j]) continue;
      context.PushIndex(i);
      context.Fail("'" + names[i] + "' is listed twice");
    }
  }
  return names;
}

int LayerNamed(const std::string& name, LoadContext& context) {
  const auto layer = TagsAndLayers::FindLayer(name);
  // The dereference below relies on Fail not returning.
  if (!layer) context.Fail("unknown layer '" + name + "'");
  return *layer;
}

// Every name the code declares must be in the project's table, listed under `key`.
template <ProjectTable T>
void RequireDeclaredNames(std::string_view key, std::string_view kind,
                          const std::vector<std::string>& table, LoadContext& context) {
  // Reports one missing name at a time, the first found; the table serves only to suggest a close
  // spelling. The names must have been matched against the table before this is called.
  const std::optional<std::string> missing = ProjectName<T>::FirstUnresolved();
  if (!missing) return;
  const std::string closest = ClosestName(*missing, table);
  context.Push(key);
  context.Fail("the game needs the " + std::string(kind) + " \"" + *missing +
               "\", which the project lacks" +
               (closest.empty() ? "" : "; did you mean \"" + closest + "\"?"));
}

// A scene is either the players' or for development, never both.
std::vector<std::string> ReadDevelopmentScenes(const DataNode& node,
                                               const std::vector<std::string>& scenes,
                                               LoadContext& context) {
  // ReadNames has already refused repeats within this list. Together with the check against the
  // players' scenes, that keeps the joined list in ReadProject free of duplicates.
  std::vector<std::string> development = ReadNames(node, context);
  for (std::size_t i = 0; i < development.size(); ++i) {
    if (std::ranges::find(scenes, development[i]) == scenes.end()) continue;
    context.PushIndex(i);
    context.Fail("'" + development[i] + "' is listed under scenes too");
  }
  return development;
}

// "collisions": {"Meteors": ["Meteors"]} lists, per layer, the layers it does not touch.
void ReadCollisions(const DataNode& node, LoadContext& context) {
  if (!node.IsObject()) FailExpected("an object of layer name: [layers it ignores]", node, context);
  for (std::size_t i = 0; i < node.Size(); ++i) {
    const std::string layer = node.KeyAt(i);
    context.Push(layer);
    const int a = LayerNamed(layer, context);
    const std::vector<std::string> ignored = ReadNames(node.ValueAt(i), context);
    for (std::size_t j = 0; j < ignored.size(); ++j) {
      context.PushIndex(j);
      // Only false is ever passed: the file lists exceptions, and pairs it does not name stay as
      // they were.
      TagsAndLayers::SetLayersCollide(a, LayerNamed(ignored[j], context), false);
      context.Pop();
    }
    context.Pop();
  }
}

// The own page is the default; a setting names a web page instead.
std::string ReadWebAddress(const DataNode& node, LoadContext& context) {
  if (!node.IsString()) FailExpected("an http:// or https:// address", node, context);
  const std::string address = node.AsString();
  // An empty refusal means the address is accepted; otherwise its text ends the error message as
  // the reason.
  if (const std::string refusal = WebAddress::Refusal(address); !refusal.empty()) {
    context.Fail(
        "expected an http:// or https:// address (leave it out for the game's own "
        "page): " +
        refusal);
  }
  return address;
}

// "pointQueryLayers": ["Meteors"] lists the layers a point query sees when its caller names
// none, so that effects and scenery never stand in front of what a touch is meant for.
void ReadPointQueryLayers(const DataNode& node, LoadContext& context) {
  const std::vector<std::string> names = ReadNames(node, context);
  // An empty list sets a mask of 0, which names no layer, whereas leaving the key out of the
  // project file leaves the mask untouched.
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    context.PushIndex(i);
    // Layer number n becomes bit n: layers 0 and 3 give 1 + 8 = 9. The one is unsigned and 32 bits
    // wide, so the shift is defined for layers 0 to 31.
    mask |= std::uint32_t{1} << LayerNamed(names[i], context);
    context.Pop();
  }
  TagsAndLayers::SetPointQueryMask(mask);
}

}  // namespace

// Has to be constructed before the library, whose constructor reads the flag while it lists the
// scenes.
AssetLibrary::DevelopmentScenes::DevelopmentScenes() { DevelopmentProgram() = true; }

// An error in the project file leaves through the constructor, so no library exists with half its
// settings read.
AssetLibrary::AssetLibrary(fs::path root) : root_(std::move(root)) { ReadProject(); }

AssetLibrary::~AssetLibrary() = default;

std::string AssetLibrary::Shown(const fs::path& file) const { return (root_ / file).string(); }

std::string AssetLibrary::TemplateFile(std::string_view name) const {
  return Shown(fs::path(kTemplatesFolder) / (std::string(name) + ".json"));
}

std::string AssetLibrary::AssetFile(std::string_view name) const {
  return Shown(fs::path(kDataFolder) / (std::string(name) + ".json"));
}

std::string AssetLibrary::SceneFile(std::string_view name) const {
  return Shown(fs::path(kScenesFolder) / (std::string(name) + ".json"));
}

std::string AssetLibrary::ProjectFile() const { return Shown(kProjectFile); }

// Works in order of need, not in the order of the file: tags and layers come before the collision
// and query settings that use layer names. Tags, layers and scenes are read without asking whether
// they are there; the other keys are optional, and a missing one leaves its setting alone.
void AssetLibrary::ReadProject() {
  const std::string shown = ProjectFile();
  const JsonDocument document = JsonDocument::Read(root_ / kProjectFile, shown);
  const DataNode root = document.Root();
  LoadContext context(shown, *this);
  if (!root.IsObject()) FailExpected("an object", root, context);
  RejectUnknownKeys(root,
                    {"tags", "layers", "collisions", "pointQueryLayers", "scenes",
                     "developmentScenes", "time", "physics", "privacyPolicyAddress"},
                    context);

  context.Push("tags");
  std::vector<std::string> tags = ReadNames(root.Member("tags"), context);
  context.Pop();
  context.Push("layers");
  std::vector<std::string> layers = ReadNames(root.Member("layers"), context);
  // Tested before Configure, so the shared table never receives too long a list.
  if (layers.size() > TagsAndLayers::kMaxLayers) {
    context.Fail("at most " + std::to_string(TagsAndLayers::kMaxLayers) + " layers");
  }
  context.Pop();
  TagsAndLayers::Configure(std::move(tags), std::move(layers));
  RequireDeclaredNames<ProjectTable::Tags>("tags", "tag", TagsAndLayers::Tags(), context);
  RequireDeclaredNames<ProjectTable::Layers>("layers", "layer", TagsAndLayers::Layers(), context);

  if (root.Has("collisions")) {
    context.Push("collisions");
    ReadCollisions(root.Member("collisions"), context);
    context.Pop();
  }
  if (root.Has("pointQueryLayers")) {
    context.Push("pointQueryLayers");
    ReadPointQueryLayers(root.Member("pointQueryLayers"), context);
    context.Pop();
  }

  context.Push("scenes");
  project_.scenes = ReadNames(root.Member("scenes"), context);
  if (project_.scenes.empty()) context.Fail("list at least the scene that opens first");
  context.Pop();
  // Runs while the list holds the players' scenes only. A scene the code declares must therefore
  // stand under scenes; naming it just under developmentScenes does not satisfy the check below.
  ProjectScene::Resolve(project_.scenes);
  RequireDeclaredNames<ProjectTable::Scenes>("scenes", "scene", project_.scenes, context);
  if (root.Has("developmentScenes")) {
    context.Push("developmentScenes");
    // Read and checked in every program, though only a development program uses the result, so a
    // mistake in the list shows up everywhere.
    const std::vector<std::string> development =
        ReadDevelopmentScenes(root.Member("developmentScenes"), project_.scenes, context);
    if (DevelopmentProgram()) {
      // Appended at the end, so the players' scenes keep their positions and the opening scene
      // stays first.
      project_.scenes.insert(project_.scenes.end(), development.begin(), development.end());
    }
    context.Pop();
  }

  if (root.Has("time")) {
    const DataNode time = root.Member("time");
    context.Push("time");
    if (!time.IsObject()) FailExpected("an object", time, context);
    RejectUnknownKeys(time, {"physicsStep", "maximumFrameTime"}, context);
    // Each row holds a key, the setting it writes and its upper limit. A value of 0.2 is thus
    // refused as physicsStep, limited to 0.1, but accepted as maximumFrameTime, limited to 1.
    for (auto [key, value, longest] :
         {std::tuple{"physicsStep", &project_.physicsStep, kLongestPhysicsStep},
          std::tuple{"maximumFrameTime", &project_.maximumFrameTime, kLongestFrameTime}}) {
      if (!time.Has(key)) continue;
      context.Push(key);
      const DataNode seconds = time.Member(key);
      if (!seconds.IsNumber()) FailExpected("a positive number of seconds", seconds, context);
      CheckNumbersWithin(seconds, kShortestTime, longest,
                         "the time settings need their " + std::string(key), context);
      *value = seconds.AsNumber();
      context.Pop();
    }
    context.Pop();
  }
  if (root.Has("physics")) {
    const DataNode physics = root.Member("physics");
    context.Push("physics");
    if (!physics.IsObject()) FailExpected("an object", physics, context);
    RejectUnknownKeys(physics, {"gravity"}, context);
    if (physics.Has("gravity")) {
      context.Push("gravity");
      FieldCodec<Vec2>::Load(project_.gravity, physics.Member("gravity"), context);
      // The limits hold for both components, so gravity may point any way. The value is already
      // stored by now, but a failure here ends the constructor, so it never comes into use.
      CheckNumbersWithin(physics.Member("gravity"), -kStrongestGravity, kStrongestGravity,
                         "the physics settings need their gravity", context);
      context.Pop();
    }
    context.Pop();
  }
  if (root.Has("privacyPolicyAddress")) {
    context.Push("privacyPolicyAddress");
    project_.privacyPolicyAddress = ReadWebAddress(root.Member("privacyPolicyAddress"), context);
    context.Pop();
  }
}

std::filesystem::path AssetLibrary::PrivacyPolicyPage() const { return root_ / kPrivacyPolicyPage; }

// Null means only that there is no such file. A file that is there but faulty throws instead, and
// nothing is kept for it, so the next request reads it again.
const Template* AssetLibrary::FindTemplate(std::string_view name) {
  std::lock_guard lock(mutex_);
  if (const auto it = templates_.find(name); it != templates_.end()) return it->second.get();
  if (!fs::exists(root_ / kTemplatesFolder / (std::string(name) + ".json"))) return nullptr;
  std::unique_ptr<Template> read = ReadTemplate(std::string(name));
  const Template* result = read.get();
  // Entered only after a complete read, which may itself have added the templates this one copies.
  // The map owns the template through a pointer, so the address handed out stays the same as the
  // map grows.
  templates_.emplace(std::string(name), std::move(read));
  return result;
}

// For callers that cannot go on without the template: a missing file becomes an error naming the
// path and the name asked for.
const Template& AssetLibrary::GetTemplate(std::string_view name) {
  if (const Template* found = FindTemplate(name)) return *found;
  throw DataError(TemplateFile(name) + ": no such file (a template named '" + std::string(name) +
                  "' was asked for)");
}

// Works like FindTemplate, but the asset handed out is not const: whoever asks for the same name
// shares one object and sees the changes others make to it.
DataAsset* AssetLibrary::FindAsset(std::string_view name) {
  std::lock_guard lock(mutex_);
  if (const auto it = assets_.find(name); it != assets_.end()) return it->second.get();
  if (!fs::exists(root_ / kDataFolder / (std::string(name) + ".json"))) return nullptr;
  std::unique_ptr<DataAsset> read = ReadAsset(std::string(name));
  DataAsset* result = read.get();
  assets_.emplace(std::string(name), std::move(read));
  return result;
}

DataAsset& AssetLibrary::GetAsset(std::string_view name) {
  if (DataAsset* found = FindAsset(name)) return *found;
  throw DataError(AssetFile(name) + ": no such file (a data asset named '" + std::string(name) +
                  "' was asked for)");
}

std::unique_ptr<Template> AssetLibrary::ReadTemplate(const std::string& name) {
  const std::string shown = TemplateFile(name);
  // Catches a template that copies itself, directly or in a ring. If A copies B and B copies A, A
  // is asked for again while still in beingRead_; it is not yet in templates_, so without this
  // test the reading would never end.
  if (beingRead_.contains(name)) {
    throw DataError(shown + ": the template contains itself (through a template it copies)");
  }
  beingRead_.insert(name);
  // Takes the name out again on every way out, including an exception. Otherwise a second try
  // after a failed read would be reported as a template containing itself.
  struct Done {
    std::set<std::string, std::less<>>& set;
    const std::string& name;
    ~Done() { set.erase(name); }
  } done{beingRead_, name};

  const JsonDocument document =
      JsonDocument::Read(root_ / kTemplatesFolder / (name + ".json"), shown);
  LoadContext context(shown, *this);
  context.SetOwnTemplate(name);
  ObjectReader reader(context);
  std::unique_ptr<GameObject> root = reader.ReadObject(document.Root());
  // A template is known by its file's name, whatever its data says.
  root->SetName(name);
  context.SetTopLevel({root.get()});
  // Fields wait until the object tree stands and its top level is known, so that one can refer to
  // an object further down the file. Requirements come last, as they need the fields filled in.
  reader.ReadFields();
  reader.CheckRequirements();
  return std::make_unique<Template>(std::move(root));
}

std::unique_ptr<DataAsset> AssetLibrary::ReadAsset(const std::string& name) {
  const std::string shown = AssetFile(name);
  const JsonDocument document = JsonDocument::Read(root_ / kDataFolder / (name + ".json"), shown);
  const DataNode root = document.Root();
  LoadContext context(shown, *this);
  if (!root.IsObject()) FailExpected("an object {\"type\": ..., fields...}", root, context);
  // Looked up by key before the loop below, so the type may stand anywhere in the file; it decides
  // which object is made and which fields are allowed.
  const DataNode typeName = root.Member("type");
  context.Push("type");
  if (!typeName.IsString()) FailExpected("a data asset type name", typeName, context);
  const TypeInfo* info = TypeRegistry::FindAsset(typeName.AsString());
  if (!info) {
    std::vector<std::string> known;
    for (const TypeInfo* type : TypeRegistry::All()) {
      // The registry also holds types that are not data assets; only those that can create one are
      // worth suggesting.
      if (type->createAsset) known.push_back(type->name);
    }
    const std::string closest = ClosestName(typeName.AsString(), known);
    context.Fail("unknown data asset type '" + typeName.AsString() + "'" +
                 (closest.empty() ? "" : "; did you mean '" + closest + "'?"));
  }
  context.Pop();
  std::unique_ptr<DataAsset> asset = info->createAsset();
  asset->assetName_ = name;
  for (std::size_t i = 0; i < root.Size(); ++i) {
    const std::string key = root.KeyAt(i);
    if (key == "type") continue;
    context.Push(key);
    const FieldInfo* field = info->FindField(key);
    if (!field) {
      std::vector<std::string> names;
      for (const FieldInfo& f : info->fields) names.push_back(f.name);
      const std::string closest = ClosestName(key, names);
      context.Fail("unknown field of " + info->name +
                   (closest.empty() ? "" : "; did you mean '" + closest + "'?"));
    }
    // Only fields named in the file are loaded; the rest keep the values the new asset was created
    // with, and CheckAsset then looks at the result.
    LoadField(*field, info->name, info->assetSelf(*asset), root.ValueAt(i), context);
    context.Pop();
  }
  RequirementCheck::CheckAsset(*info, *asset, context);
  return asset;
}

// Looks only for the file; whether the project lists the scene is not asked here.
bool AssetLibrary::HasScene(std::string_view name) const {
  return fs::exists(root_ / kScenesFolder / (std::string(name) + ".json"));
}

SceneData AssetLibrary::ReadScene(std::string_view name) {
  // Split in two because reading the file touches no shared state and takes no lock, while
  // building does. The temporary document lives until BuildScene has returned.
  return BuildScene(name, ReadSceneFile(name));
}

JsonDocument AssetLibrary::ReadSceneFile(std::string_view name) const {
  const std::string shown = SceneFile(name);
  if (!HasScene(name)) throw DataError(shown + ": no such scene file");
  return JsonDocument::Read(root_ / kScenesFolder / (std::string(name) + ".json"), shown);
}

SceneData AssetLibrary::BuildScene(std::string_view name, const JsonDocument& file) {
  // Held for the whole build, since objects in the scene may draw on the shared templates and
  // assets.
  std::lock_guard lock(mutex_);
  const std::string shown = SceneFile(name);
  const DataNode root = file.Root();
  LoadContext context(shown, *this);
  if (!root.IsObject()) FailExpected("an object {\"objects\": [...]}", root, context);
  RejectUnknownKeys(root, {"objects"}, context);
  const DataNode objects = root.Member("objects");
  context.Push("objects");
  if (!objects.IsArray()) FailExpected("an array of objects", objects, context);
  SceneData scene;
  scene.name = std::string(name);
  ObjectReader reader(context);
  std::vector<GameObject*> topLevel;
  for (std::size_t i = 0; i < objects.Size(); ++i) {
    context.PushIndex(i);
    scene.roots.push_back(reader.ReadObject(objects.At(i)));
    // Plain pointers beside the owning ones: when roots grows, the owners move but the objects
    // stay where they are.
    topLevel.push_back(scene.roots.back().get());
    context.Pop();
  }
  context.Pop();
  context.SetTopLevel(std::move(topLevel));
  reader.ReadFields();
  reader.CheckRequirements();
  // The checks that follow concern the scene as a whole, so their errors are placed at the object
  // list, not at one entry. No pop is needed, as the context ends with the function.
  context.Push("objects");
  RequirementCheck::CheckMainCamera(scene, context);
  RequirementCheck::CheckSceneNeeds(scene, context);
  return scene;
}

}  // namespace meteors
