/*
 * Checks how AssetLibrary turns JSON files into a project, templates, data assets and scenes, and
 * which message stops a bad load. Each test writes its files into a scratch folder that starts
 * with the real project.json, builds a library on it and reads back the result or the DataError.
 * Building the library reads the project settings and fills the static TagsAndLayers tables;
 * templates and scenes are read when asked for. Project edits must therefore come before the
 * library is built. The Rock and Counter types exist to give the reader one field of each kind to
 * fill.
 */
#include "platform/assets/asset_library.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/assets/asset_folder.h"
#include "platform/data/data_error.h"
#include "platform/data/type_builder.h"
#include "platform/physics/layer_mask.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/scene_activation.h"
#include "platform/scene/project_name.h"
#include "platform/scene/tags_and_layers.h"
#include "support/case_name.h"

namespace meteors {

enum class Size { Small, Medium, Large };
// The position of a name must match the value of its enumerator: "Large" is at index 2, as
// Size::Large is. The order also shows in the error for an unknown size. A specialization has to
// stand in a namespace enclosing its template, so this can't move into the unnamed one below.
template <>
struct EnumNames<Size> {
  static constexpr std::array<std::string_view, 3> names{"Small", "Medium", "Large"};
};

// The smallest data asset: a file in data/ with this type name and a count, which components refer
// to by the file's name.
struct Counter : DataAsset {
  int count = 0;
  static void Describe(TypeBuilder<Counter>& type) { type.Field<&Counter::count>("count"); }
};

// Each field stands for another kind of value a component can read. The defaults matter where a
// file leaves a field out, as most of the scenes below do.
struct Rock : Component {
  int health = 1;
  float speed = 0;
  Size size = Size::Small;
  // Filled from a path such as "Boulder/Picture", which starts at a top-level object of the same
  // file.
  Ref<GameObject> target;
  // Points to a component, though the file names the object carrying it; the prefix "template:"
  // makes it look among the templates instead.
  Ref<Rock> partner;
  // Names a template to spawn from, and so points to the shared template, not to a copy.
  const Template* spawn = nullptr;
  Counter* counter = nullptr;
  std::vector<int> steps;
  // Only the fields listed here can be set from a file; another key is an error. The UnknownField
  // case expects the names in this very order, so a new or moved field changes its message.
  static void Describe(TypeBuilder<Rock>& type) {
    type.Field<&Rock::health>("health")
        .Field<&Rock::speed>("speed")
        .Field<&Rock::size>("size")
        .Field<&Rock::target>("target")
        .Field<&Rock::partner>("partner")
        .Field<&Rock::spawn>("spawn")
        .Field<&Rock::counter>("counter")
        .Field<&Rock::steps>("steps");
  }
};

namespace {

// These objects make the two types known to the reader under the names used in the JSON, before
// any test runs.
const TypeRegistration<Rock> rockRegistration;
const TypeRegistration<Counter> counterRegistration;

// GoogleTest builds a new fixture for each test, so every test has its own folder and no written
// file carries over.
class AssetLibraryTest : public ::testing::Test {
 protected:
  // Gives the full path as error messages begin with it, so tests can compare whole messages
  // although the folder differs from run to run.
  std::string File(const std::string& relative) const {
    return (folder.Path() / relative).string();
  }
  // The message that loading the folder's project stops with, "" when it loads.
  std::string ProjectLoadError() const {
    try {
      AssetLibrary library(folder.Path());
    } catch (const DataError& error) {
      return error.what();
    }
    return "";
  }

  AssetFolder folder;
};

// The template's references lead back into itself and to the asset, which shows whether the
// library hands out one object per name or makes a new one each time.
TEST_F(AssetLibraryTest, ReadsTemplateFieldsAndKeepsOneIdentity) {
  folder.Write("data/Kills.json", R"({"type": "Counter", "count": 4})");
  // The file gives no name, so the root is called Boulder after the file, and paths to its
  // children start with that.
  folder.Write("templates/Boulder.json", R"({
    "tag": "NormalMeteor", "layer": "Meteors", "scale": [0.5, 0.5, 0],
    "components": [{"type": "Rock", "health": 3, "speed": 2.5, "size": "Large",
                    "target": "Boulder/Picture", "partner": "template:Boulder",
                    "counter": "Kills", "steps": [1, 2, 3]}],
    "children": [{"name": "Picture", "active": false}]})");
  AssetLibrary library(folder.Path());

  const Template& boulder = library.GetTemplate("Boulder");
  EXPECT_EQ(&boulder, library.FindTemplate("Boulder"));
  const GameObject& root = boulder.Root();
  EXPECT_EQ(root.Name(), "Boulder");
  EXPECT_EQ(root.TagName(), "NormalMeteor");
  EXPECT_EQ(root.LayerName(), "Meteors");
  // The third scale value is written as 0 and has to arrive as 0, not be replaced by a default.
  EXPECT_EQ(root.GetTransform().LocalScale().z, 0.0f);
  const Rock* rock = root.GetComponent<Rock>();
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->health, 3);
  EXPECT_FLOAT_EQ(rock->speed, 2.5f);
  EXPECT_EQ(rock->size, Size::Large);
  EXPECT_EQ(rock->target.Raw(), root.FindChild("Picture"));
  EXPECT_FALSE(root.FindChild("Picture")->ActiveSelf());
  // The template refers to itself by name while it is still being read, and must get its own Rock,
  // not a second copy.
  EXPECT_EQ(rock->partner.Raw(), rock);
  // Comparing addresses shows that the component and the library share one Counter, so a change
  // made through either is seen by both.
  EXPECT_EQ(rock->counter, library.FindAsset("Kills"));
  EXPECT_EQ(rock->counter->count, 4);
  EXPECT_EQ(rock->steps, (std::vector<int>{1, 2, 3}));
}

// References inside a template must be moved to the copy: Big Rock's target is its own Picture,
// not the template's.
TEST_F(AssetLibraryTest, SceneCopiesTemplatesWithOverridesAndPointsIntoTheCopies) {
  folder.Write("templates/Boulder.json", R"({
    "components": [{"type": "Rock", "health": 3, "target": "Boulder/Picture"}],
    "children": [{"name": "Picture"}]})");
  // Spawner comes first and refers to Big Rock and to a child that only the template supplies, so
  // its references can be settled only once the later object has been built. Big Rock overrides
  // health with 9 but says nothing of target, which it keeps from the template.
  folder.Write("scenes/Field.json", R"({"objects": [
    {"name": "Spawner", "components": [{"type": "Rock", "spawn": "Boulder",
                                        "partner": "Big Rock", "target": "Big Rock/Picture"}]},
    {"template": "Boulder", "name": "Big Rock", "position": [1, 2],
     "components": [{"type": "Rock", "health": 9, "enabled": false}]}]})");
  AssetLibrary library(folder.Path());
  Engine engine;
  ActivateScene(engine, library.ReadScene("Field"));

  World& world = engine.GetWorld();
  EXPECT_EQ(world.ActiveSceneName(), "Field");
  GameObject* big = nullptr;
  world.ForEachActiveObject([&](GameObject& o) {
    if (o.Name() == "Big Rock") big = &o;
  });
  ASSERT_NE(big, nullptr);
  const Rock* bigRock = big->GetComponent<Rock>();
  EXPECT_EQ(bigRock->health, 9);
  EXPECT_FALSE(bigRock->Enabled());
  EXPECT_EQ(bigRock->target.Raw(), big->FindChild("Picture"));
  EXPECT_EQ(big->GetTransform().Position().y, 2.0f);
  // The template itself is untouched by the scene's overrides.
  EXPECT_EQ(library.GetTemplate("Boulder").Root().GetComponent<Rock>()->health, 3);

  // Expected to be the Rock of Spawner, the first object in the file.
  const Rock* spawner = world.FindFirstComponent<Rock>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->spawn, &library.GetTemplate("Boulder"));
  EXPECT_EQ(spawner->partner.Raw(), bigRock);
  EXPECT_EQ(spawner->target.Raw(), big->FindChild("Picture"));
}

TEST_F(AssetLibraryTest, ReadsTheProjectSettings) {
  AssetLibrary library(folder.Path());
  EXPECT_EQ(library.Project().scenes.front(), "MainMenu");
  // One step lasts 0.02 seconds, which makes 50 steps a second.
  EXPECT_DOUBLE_EQ(library.Project().physicsStep, 0.02);
  for (const char* layer : {"Meteors", "Thrown_Meteor", "Destroyers", "Screen_Bounds"}) {
    EXPECT_TRUE(TagsAndLayers::FindLayer(layer)) << layer;
  }
  // The layers are looked up by name because their numbers follow from the project's list. Meteors
  // pass through each other but meet thrown ones.
  const int meteors = *TagsAndLayers::FindLayer("Meteors");
  const int thrown = *TagsAndLayers::FindLayer("Thrown_Meteor");
  EXPECT_FALSE(TagsAndLayers::LayersCollide(meteors, meteors));
  EXPECT_TRUE(TagsAndLayers::LayersCollide(meteors, thrown));
}

// project.json's privacy address as written (nothing: left out), and what the project
// then holds, or the start of the load error after "privacyPolicyAddress: ".
struct PrivacySettingCase {
  const char* name;
  std::optional<nlohmann::json> written;
  const char* address;
  const char* error;
};

class PrivacySettingTest : public AssetLibraryTest,
                           public ::testing::WithParamInterface<PrivacySettingCase> {};

// One body serves both outcomes: a case without an error text must load, and one with it must end
// in the catch block.
TEST_P(PrivacySettingTest, ThePrivacyAddressIsAWebPageOrLeftOutForTheGamesOwnPage) {
  const PrivacySettingCase& c = GetParam();
  // Without a written value project.json stays as copied, so this case checks the real project's
  // own setting.
  if (c.written) {
    folder.EditProject(
        [&](nlohmann::json& project) { project["privacyPolicyAddress"] = *c.written; });
  }
  try {
    AssetLibrary library(folder.Path());
    EXPECT_FALSE(c.error) << "no error";
    EXPECT_EQ(library.Project().privacyPolicyAddress, c.address);
    // The local page is the same path whatever address is set. The scratch folder has no such
    // file, so this checks the path alone.
    EXPECT_EQ(library.PrivacyPolicyPage(), folder.Path() / "web/privacy_policy.html");
  } catch (const DataError& error) {
    ASSERT_TRUE(c.error) << error.what();
    // Only the start is compared, so a case may give the general part of the message and leave out
    // the reason after it.
    const std::string start = File("project.json") + ": privacyPolicyAddress: " + c.error;
    EXPECT_TRUE(std::string(error.what()).starts_with(start)) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PrivacySettingTest,
    ::testing::Values(
        PrivacySettingCase{"LeftOut", std::nullopt, "", nullptr},
        PrivacySettingCase{"AWebPage", "https://x.org/privacy", "https://x.org/privacy", nullptr},
        PrivacySettingCase{"AFileAddress", "file:///etc/passwd", nullptr,
                           "expected an http:// or https:// address (leave it out for the "
                           "game's own page): only http:// and https:// addresses are opened"},
        PrivacySettingCase{"Empty", "", nullptr,
                           "expected an http:// or https:// address (leave it out for the "
                           "game's own page): the address is empty"},
        PrivacySettingCase{"Javascript", "javascript:alert(1)", nullptr,
                           "expected an http:// or https:// address"},
        PrivacySettingCase{"NotAString", 3, nullptr, "expected an http:// or https:// address"}),
    CaseName());

// Goes through three states: a list that limits the query, no list at all, and a list with a
// misspelt name.
TEST_F(AssetLibraryTest, ThePointQuerySeesTheListedLayersOnlyAndAnUnknownOneStopsTheLoad) {
  folder.EditProject([](nlohmann::json& project) {
    project["pointQueryLayers"] = {"Meteors", "Pickups"};
  });
  {
    AssetLibrary library(folder.Path());
    // The mask has one bit per layer number; only the two listed layers may have theirs set.
    const LayerMask seen = LayerMask::FromBits(TagsAndLayers::PointQueryMask());
    EXPECT_TRUE(seen.Contains(*TagsAndLayers::FindLayer("Meteors")));
    EXPECT_TRUE(seen.Contains(*TagsAndLayers::FindLayer("Pickups")));
    EXPECT_FALSE(seen.Contains(*TagsAndLayers::FindLayer("Effects")));
    EXPECT_FALSE(seen.Contains(*TagsAndLayers::FindLayer("Default")));
  }
  // Fills the static tables directly, without a project file. Leaving out the list must also clear
  // the mask set by the load above, giving every bit set.
  TagsAndLayers::Configure({}, {"Default", "Meteors"});
  EXPECT_EQ(TagsAndLayers::PointQueryMask(), ~0u) << "a project without the list sees all";

  // Replaces the list written earlier in this test. The wrong name is its second entry, hence
  // index 1 in the message.
  folder.EditProject([](nlohmann::json& project) {
    project["pointQueryLayers"] = {"Meteors", "Efects"};
  });
  EXPECT_EQ(ProjectLoadError(),
            File("project.json") + ": pointQueryLayers[1]: unknown layer 'Efects'");
}

// The expected list is exact, so both an extra scene and a change of order fail. Order matters
// because a scene's id is its place in the list.
TEST_F(AssetLibraryTest, TheDevelopmentScenesStayOutOfTheSceneListOfAProgramWithoutThem) {
  AssetLibrary library(folder.Path());
  EXPECT_EQ(library.Project().scenes,
            (std::vector<std::string>{"MainMenu", "Level", "Shop", "Tutorial", "Credits"}));
}

TEST_F(AssetLibraryTest, ASceneListedForPlayersAndForDevelopmentIsAnError) {
  // Only Level stands in both lists. It is the second development scene, so the message points to
  // index 1.
  folder.EditProject([](nlohmann::json& project) {
    project["developmentScenes"] = {"PoolSandbox", "Level"};
  });
  EXPECT_EQ(ProjectLoadError(),
            File("project.json") + ": developmentScenes[1]: 'Level' is listed under scenes too");
}

// The three names are created before the library and have no ids from this project yet; building
// the library looks each one up in the lists just read.
TEST_F(AssetLibraryTest, LoadingTheProjectResolvesTheNamesTheCodeDeclares) {
  const ProjectTag camera("MainCamera");
  const ProjectLayer thrown("Thrown_Meteor");
  const ProjectScene level("Level");
  AssetLibrary library(folder.Path());
  EXPECT_EQ(camera.Id(), *TagsAndLayers::FindTag("MainCamera"));
  EXPECT_EQ(thrown.Id(), *TagsAndLayers::FindLayer("Thrown_Meteor"));
  // The scenes begin with MainMenu at 0, which puts Level at 1.
  EXPECT_EQ(level.Id(), 1);
}

TEST_F(AssetLibraryTest, AProjectOfMoreLayersThanTheCollisionFiltersHoldIsAnError) {
  folder.EditProject([](nlohmann::json& project) {
    // Adds layers until there is one more than the limit, 17 for a limit of 16. The current size
    // goes into each name, so the added names differ and the count is the only thing wrong.
    while (project["layers"].size() <= TagsAndLayers::kMaxLayers) {
      project["layers"].push_back("Extra" + std::to_string(project["layers"].size()));
    }
  });
  try {
    AssetLibrary library(folder.Path());
    FAIL() << "no error";
  } catch (const DataError& error) {
    EXPECT_EQ(std::string(error.what()), File("project.json") + ": layers: at most 16 layers");
  }
}

// A name the code declares that the project lacks.
struct MissingName {
  const char* what;
  const char* table;     // the project's list it belongs in
  const char* declared;  // the code's name
  const char* listed;    // what the project lists near it, if anything
  const char* message;   // after the project file's path and ": "
};

class MissingNameTest : public AssetLibraryTest,
                        public ::testing::WithParamInterface<MissingName> {};

// First lists a similar name if the case has one, then declares the missing name, then loads. The
// declaration has to come before the load, since that is when declared names are looked up.
TEST_P(MissingNameTest, StopsTheProjectLoadNamingItAndTheClosestListedName) {
  const MissingName& name = GetParam();
  if (name.listed) {
    folder.EditProject(
        [&](nlohmann::json& project) { project[name.table].push_back(name.listed); });
  }
  // Optionals let a case declare its name as one kind only. Three plain objects would declare it
  // as a tag, a layer and a scene at once, and the load could stop at the wrong table.
  std::optional<ProjectTag> tag;
  std::optional<ProjectLayer> layer;
  std::optional<ProjectScene> scene;
  const std::string table = name.table;
  if (table == "tags") tag.emplace(name.declared);
  if (table == "layers") layer.emplace(name.declared);
  if (table == "scenes") scene.emplace(name.declared);
  try {
    AssetLibrary library(folder.Path());
    FAIL() << "no error";
  } catch (const DataError& error) {
    EXPECT_EQ(std::string(error.what()), File("project.json") + ": " + name.message);
  }
}

// The hint appears only when a listed name is close: Laser_Beem is one letter from Laser_Beam,
// while nothing listed resembles Zyzzyva and its message ends without a suggestion.
INSTANTIATE_TEST_SUITE_P(
    EachTable, MissingNameTest,
    ::testing::Values(
        MissingName{"TagWithAHint", "tags", "Laser_Beam", "Laser_Beem",
                    R"(tags: the game needs the tag "Laser_Beam", which the project lacks; did )"
                    R"(you mean "Laser_Beem"?)"},
        MissingName{"LayerWithAHint", "layers", "Force_Field", "Force_Fields",
                    R"(layers: the game needs the layer "Force_Field", which the project lacks; )"
                    R"(did you mean "Force_Fields"?)"},
        MissingName{"SceneWithAHint", "scenes", "HighScores", "Highscores",
                    R"(scenes: the game needs the scene "HighScores", which the project lacks; )"
                    R"(did you mean "Highscores"?)"},
        MissingName{"TagLikeNoListedOne", "tags", "Zyzzyva", nullptr,
                    R"(tags: the game needs the tag "Zyzzyva", which the project lacks)"}),
    CaseName(&MissingName::what));

// Here the unknown name is in a scene, not in the code, so the project loads and the error comes
// from reading the scene.
TEST_F(AssetLibraryTest, AnUnknownTagOrLayerOfAnObjectNamesTheClosestListedOne) {
  const struct {
    const char* object;
    std::string message;  // after the scene file's path and ": "
  } cases[] = {
      {R"({"tag": "NormalMeteorr"})",
       "objects[0].tag: unknown tag 'NormalMeteorr'; did you mean 'NormalMeteor'? (tags are "
       "listed in project.json)"},
      {R"({"children": [{"layer": "Meteor"}]})",
       "objects[0].children[0].layer: unknown layer 'Meteor'; did you mean 'Meteors'? (layers "
       "are listed in project.json)"},
  };
  // One library serves both cases although Bad.json is rewritten between them, so ReadScene has to
  // read the file again on each call.
  AssetLibrary library(folder.Path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    // Wraps the object in a scene of its own, which is why both messages start at objects[0]; the
    // second goes on to children[0], where the layer is written.
    folder.Write("scenes/Bad.json", std::string(R"({"objects": [)") + c.object + "]}");
    try {
      library.ReadScene("Bad");
      FAIL() << "no error";
    } catch (const DataError& error) {
      EXPECT_EQ(std::string(error.what()), File("scenes/Bad.json") + ": " + c.message);
    }
  }
}

// Reading Loop asks for Loop again before the first reading is done. This has to end in a
// DataError, since following the reference would never finish.
TEST_F(AssetLibraryTest, TemplateThatCopiesItselfIsAnErrorNotARecursion) {
  folder.Write("templates/Loop.json", R"({"children": [{"template": "Loop"}]})");
  AssetLibrary library(folder.Path());
  EXPECT_THROW(library.GetTemplate("Loop"), DataError);
  // The second request must fail like the first. A half-built template or a leftover mark from the
  // failed reading would give another result here.
  EXPECT_THROW(library.GetTemplate("Loop"), DataError) << "nothing of a bad file is kept";
}

// The library itself builds without complaint; the wrong type name is reported when the asset is
// asked for. Countr is close enough to the registered Counter to get a hint.
TEST_F(AssetLibraryTest, DataAssetOfUnknownTypeNamesTheType) {
  folder.Write("data/Kills.json", R"({"type": "Countr"})");
  AssetLibrary library(folder.Path());
  try {
    library.FindAsset("Kills");
    FAIL() << "no error";
  } catch (const DataError& error) {
    EXPECT_EQ(std::string(error.what()), File("data/Kills.json") +
                                             ": type: unknown data asset type 'Countr'; did you "
                                             "mean 'Counter'?");
  }
}

struct BadData {
  const char* name;
  const char* scene;
  const char* message;  // after the scene file's path and ": "
};

class BadDataTest : public AssetLibraryTest, public ::testing::WithParamInterface<BadData> {};

// Each case is a whole scene with a single mistake, and the message must lead to it by file and
// then by the path of keys and indices inside the file.
TEST_P(BadDataTest, StopsTheLoadWithOneLineNamingFileAndPlace) {
  // Gives the folder one valid data asset, so that a reference to Deaths fails for its name and
  // not for lack of assets.
  folder.Write("data/Kills.json", R"({"type": "Counter"})");
  folder.Write("scenes/Bad.json", GetParam().scene);
  // Stands outside the try block, so an error in loading the project isn't mistaken for the scene
  // error the case expects.
  AssetLibrary library(folder.Path());
  try {
    library.ReadScene("Bad");
    FAIL() << "no error";
  } catch (const DataError& error) {
    // Messages may go on with a hint (the known names); the start is the contract.
    EXPECT_TRUE(
        std::string(error.what()).starts_with(File("scenes/Bad.json") + ": " + GetParam().message))
        << error.what();
  }
}

// Indices in the messages count from 0. Malformed JSON has no such path, so it is placed by line
// and column: its text is 13 characters long, and the input ends at column 14.
INSTANTIATE_TEST_SUITE_P(
    EachKind, BadDataTest,
    ::testing::Values(
        BadData{"MalformedJson", R"({"objects": [)",
                "line 1, column 14: syntax error while parsing value - unexpected end of input; "
                "expected '[', '{', or a literal"},
        BadData{"UnknownComponent", R"({"objects": [{"components": [{"type": "Rok"}]}]})",
                "objects[0].components[0].type: unknown component type 'Rok'; did you mean "
                "'Rock'?"},
        BadData{"UnknownField", R"({"objects": [{"components": [{"type": "Rock", "helth": 2}]}]})",
                "objects[0].components[0].helth: unknown field of Rock; did you mean 'health'? "
                "(its fields are health, speed, size, target, partner, spawn, counter, steps)"},
        BadData{"WrongValueType",
                R"({"objects": [{"components": [{"type": "Rock", "health": "lots"}]}]})",
                "objects[0].components[0].health: expected an integer, got the string \"lots\""},
        BadData{"BadEnumValue",
                R"({"objects": [{"components": [{"type": "Rock", "size": "Huge"}]}]})",
                "objects[0].components[0].size: expected one of Small, Medium, Large"},
        BadData{"ReferenceToNoObject",
                R"({"objects": [{"name": "A", "components": [{"type": "Rock", "target": "B"}]}]})",
                "objects[0].components[0].target: no object 'B': a path starts at a top-level "
                "object of this file, and they are A"},
        BadData{"ReferenceToNoTemplate",
                R"({"objects": [{"components": [{"type": "Rock", "spawn": "Nothing"}]}]})",
                "objects[0].components[0].spawn: no template 'Nothing'"},
        BadData{"ReferenceToNoAsset",
                R"({"objects": [{"components": [{"type": "Rock", "counter": "Deaths"}]}]})",
                "objects[0].components[0].counter: no data asset 'Deaths'"},
        BadData{"UnknownTag", R"({"objects": [{"tag": "Meteor"}]})",
                "objects[0].tag: unknown tag 'Meteor'"},
        BadData{"UnknownLayer", R"({"objects": [{"children": [{"layer": "Meteor"}]}]})",
                "objects[0].children[0].layer: unknown layer 'Meteor'"},
        BadData{"UnknownObjectKey", R"({"objects": [{"postion": [1, 2]}]})",
                "objects[0].postion: unknown key; did you mean 'position'?"}),
    CaseName());

}  // namespace
}  // namespace meteors
