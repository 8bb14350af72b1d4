/*
 * Runs the game program on damaged asset folders and checks that it ends with exit code 1 and one
 * error line saying what is wrong and where. The first tests write tiny scenes and templates into
 * a throw-away folder. The parameterised test copies the real assets, lets the case's edit
 * function change one file's JSON and return the expected place and message, writes the file back
 * and compares the whole line. Places are looked up in the JSON as it is edited, so reordering
 * objects in the game files does not upset the expected indices. Two suites feed that one test:
 * missing requirements and numbers out of range.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "e2e/assets_folder.h"
#include "e2e/meteors_process.h"
#include "support/case_name.h"

namespace meteors {
namespace {

// `scene` is raw text because one case is not valid JSON and could not be held as a parsed value.
// `what` serves the failure messages alone.
struct BrokenScene {
  std::string what;
  std::string scene;
  // The line after "<scene file>: ".
  std::string placeAndMessage;
};

TEST(BadDataTest, BrokenSceneStopsTheRunWithOneLineNamingFileAndPlace) {
  // The malformed case has a trailing comma at column 26, so the parser stumbles on the brace at
  // column 27. That entry and the sprite entry end right after the place, which leaves the rest of
  // the message free to change.
  const BrokenScene cases[] = {
      {"malformed JSON", R"({"objects": [{"name": "A",}]})", "line 1, column 27: "},
      {"unknown component type",
       R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Telescope"}]}]})",
       "objects[1].components[0].type: unknown component type 'Telescope'"},
      {"unknown field",
       R"({"objects": [{"name": "Cam", "components": [{"type": "Camera", "zoom": 2}]}]})",
       "objects[0].components[0].zoom: unknown field of Camera"},
      {"wrong value type",
       R"({"objects": [{"components": [{"type": "Camera", "orthographicSize": "big"}]}]})",
       "objects[0].components[0].orthographicSize: expected a number"},
      {"reference to no template",
       R"({"objects": [{"name": "P", "children": [{"template": "NoSuchMeteor"}]}]})",
       "objects[0].children[0].template: no template 'NoSuchMeteor'"},
      {"reference to no sprite",
       R"({"objects": [{"components": [{"type": "SpriteRenderer", "sprite": "no/such"}]}]})",
       "objects[0].components[0].sprite: "},
      {"unknown tag", R"({"objects": [{"name": "A", "tag": "Meteor"}]})",
       "objects[0].tag: unknown tag 'Meteor'"},
      {"unknown layer", R"({"objects": [{"name": "A", "layer": "Sky"}]})",
       "objects[0].layer: unknown layer 'Sky'"},
  };
  for (const BrokenScene& broken : cases) {
    // A new folder for each case keeps an earlier broken scene from being the one reported.
    AssetsFolder assets;
    TempDir data;
    // Also lists the scene in project.json; otherwise the run would stop at an unknown scene
    // before reading the broken file.
    assets.AddScene("Broken", broken.scene);
    const MeteorsRun run =
        RunMeteors({"--headless", "--assets", assets.Path(), "--data-dir", data.Path().string(),
                    "--scene", "Broken", "--frames", "5", "--stats"});
    EXPECT_EQ(run.exitCode, 1) << broken.what;
    ASSERT_EQ(run.ErrLines().size(), 1u) << broken.what << ": " << run.err;
    const std::string expected = assets.File("scenes/Broken.json") + ": " + broken.placeAndMessage;
    // rfind with position 0 can match at the very start alone, so a result of 0 means that the
    // line begins with the expected text.
    EXPECT_EQ(run.ErrLines()[0].rfind(expected, 0), 0u) << broken.what << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << broken.what << ": a failed run prints no statistics";
  }
}

TEST(BadDataTest, BrokenTemplateIsNamedByItsOwnFile) {
  AssetsFolder assets;
  TempDir data;
  // The scene is sound and the fault lies in the template it uses, so the place is counted from
  // the template's root: plain "layer", without an "objects[0]" in front.
  assets.Write("templates/Rock.json", R"({"name": "Rock", "layer": "Sky"})");
  assets.AddScene("Quarry", R"({"objects": [{"template": "Rock"}]})");
  const MeteorsRun run = RunMeteors({"--headless", "--assets", assets.Path(), "--data-dir",
                                     data.Path().string(), "--scene", "Quarry", "--frames", "1"});
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_EQ(
      run.ErrLines()[0].rfind(assets.File("templates/Rock.json") + ": layer: unknown layer", 0), 0u)
      << run.err;
}

TEST(BadDataTest, MissingProjectOrUnknownSceneExitsWithCodeOne) {
  TempDir empty;
  // One empty folder serves as both assets and data, so the first thing the run lacks is
  // project.json.
  const MeteorsRun noProject = RunMeteors(
      {"--headless", "--assets", empty.Path().string(), "--data-dir", empty.Path().string()});
  EXPECT_EQ(noProject.exitCode, 1);
  ASSERT_EQ(noProject.ErrLines().size(), 1u) << noProject.err;
  EXPECT_NE(noProject.err.find((empty / "project.json").string()), std::string::npos);

  AssetsFolder assets;
  const MeteorsRun unknown = RunMeteors({"--headless", "--assets", assets.Path(), "--data-dir",
                                         empty.Path().string(), "--scene", "Atlantis"});
  EXPECT_EQ(unknown.exitCode, 1);
  ASSERT_EQ(unknown.ErrLines().size(), 1u) << unknown.err;
  // The fault is in an argument and not in a file, so the line starts with the program's name
  // instead of a path.
  EXPECT_EQ(unknown.ErrLines()[0].rfind("meteors: unknown scene 'Atlantis'", 0), 0u) << unknown.err;
}

// One file of the real game changed so that it lacks what a component relies on. `edit`
// changes the file's JSON and returns the place and message the run must stop with.
struct MissingRequirement {
  const char* name;
  // Relative to the assets folder. The test uses it to read the file, to write it back and to
  // build the expected line, so an edit must report a place within this same file.
  std::string file;
  // Works on the parsed file in place. An index in the returned text must be the one valid after
  // the edit, since that is what the program will read.
  std::function<std::string(nlohmann::json&)> edit;
  // The scene whose load reads the file.
  std::string scene = "Level";
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter of a
// failing case. Without it the struct would be printed as raw bytes.
void PrintTo(const MissingRequirement& missing, std::ostream* out) { *out << missing.name; }

// The index of the first top-level object of a scene that `matches`.
std::size_t TopLevelIndex(const nlohmann::json& scene,
                          const std::function<bool(const nlohmann::json&)>& matches) {
  const nlohmann::json& objects = scene.at("objects");
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (matches(objects[i])) return i;
  }
  // ADD_FAILURE records the failure without stopping, so an index still has to be returned; the
  // test has failed by then whatever follows.
  ADD_FAILURE() << "no such object in the scene";
  return 0;
}

// The place of the first component of `type` in an object's list, if it has one.
std::optional<std::size_t> ComponentIndex(const nlohmann::json& object, const std::string& type) {
  // Objects without a component list are allowed, such as plain template references, and count as
  // having an empty one.
  const nlohmann::json& components = object.value("components", nlohmann::json::array());
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (components[i].at("type") == type) return i;
  }
  return std::nullopt;
}

// Takes `removed` off a template's root and gives the line naming what `needing` lacks.
std::string WithoutCompanion(nlohmann::json& root, const std::string& removed,
                             const std::string& needing) {
  // The erase comes before the second lookup because it may shift the list: with `removed` at 1
  // and `needing` at 2, the program sees the latter at components[1]. If the template no longer
  // has one of them, value() throws and the case fails instead of testing an unchanged file.
  root.at("components").erase(ComponentIndex(root, removed).value());
  return "components[" + std::to_string(ComponentIndex(root, needing).value()) + "]: " + needing +
         " needs a " + removed + " on the same object";
}

bool HasGroundBaseManager(const nlohmann::json& object) {
  return ComponentIndex(object, "GroundBaseManager").has_value();
}

// Runs `edit` on the first component of `type` among a scene's top-level objects and gives
// its place in the file, "objects[3].components[0]".
std::string EditSceneComponent(nlohmann::json& scene, const std::string& type,
                               const std::function<void(nlohmann::json&)>& edit) {
  // Both indices are taken before the edit. That holds as long as an edit changes fields inside
  // the component and does not add or remove components or objects.
  const std::size_t at = TopLevelIndex(scene, [&](const nlohmann::json& object) {
    return ComponentIndex(object, type).has_value();
  });
  const std::size_t component = ComponentIndex(scene["objects"][at], type).value();
  edit(scene["objects"][at]["components"][component]);
  return "objects[" + std::to_string(at) + "].components[" + std::to_string(component) + "]";
}

// As EditSceneComponent, for the people spawner among a world template's children.
std::string EditPeopleSpawner(nlohmann::json& world,
                              const std::function<void(nlohmann::json&)>& edit) {
  // Looks at direct children alone; a spawner moved deeper in the template would end in the
  // failure below.
  nlohmann::json& children = world.at("children");
  for (std::size_t i = 0; i < children.size(); ++i) {
    const std::optional<std::size_t> spawner = ComponentIndex(children[i], "PeopleSpawner");
    if (!spawner) continue;
    edit(children[i]["components"][*spawner]);
    return "children[" + std::to_string(i) + "].components[" + std::to_string(*spawner) + "]";
  }
  ADD_FAILURE() << "the world has no people spawner";
  return {};
}

// The object at `names` below `root`, one child name a step; `place` gets its path in the
// file, "children[1].children[4]".
nlohmann::json& Descendant(nlohmann::json& root, const std::vector<std::string>& names,
                           std::string& place) {
  // A pointer and not a reference, because it has to move one level down with each name.
  nlohmann::json* object = &root;
  for (const std::string& name : names) {
    nlohmann::json& children = object->at("children");
    std::size_t i = 0;
    while (i < children.size() && children[i].value("name", "") != name) ++i;
    // Reaching the end means no child carries the name. The root is returned just to have a valid
    // object, with the failure already recorded.
    if (i == children.size()) {
      ADD_FAILURE() << "no child " << name;
      return root;
    }
    // The dot goes in front of each step but the first, giving "children[1]" and then
    // "children[1].children[4]". The text is appended, so the caller has to pass an empty string.
    place += (place.empty() ? "" : ".") + std::string("children[") + std::to_string(i) + "]";
    object = &children[i];
  }
  return *object;
}

// Takes the Image off a template's mute button and gives the line naming the call of
// `owner`'s MuteButton that passes the button.
std::string MuteButtonWithoutImage(nlohmann::json& root, const std::vector<std::string>& names,
                                   const std::string& owner) {
  std::string place;
  nlohmann::json& button = Descendant(root, names, place);
  // Done before the Button's index is read below, since taking the Image out may move the Button
  // down by one.
  button["components"].erase(ComponentIndex(button, "Image").value());
  // The message names the button by its path of names from the root, while its place uses indices.
  // For names Panel and Sound Button the path is the root's name followed by "/Panel/Sound
  // Button".
  std::string argument = root.at("name");
  for (const std::string& name : names) argument += "/" + name;
  return place + ".components[" + std::to_string(ComponentIndex(button, "Button").value()) +
         "].onClick[0].argument: operation 'MuteButton' of " + owner +
         " needs its argument's object to have an Image, and '" + argument + "' has none";
}

class MissingRequirementTest : public ::testing::TestWithParam<MissingRequirement> {};

// The order matters: the real assets are copied first, then the file is parsed, edited and written
// over its copy. The game's own files are not changed.
TEST_P(MissingRequirementTest, StopsTheLevelAtLoadWithOneLineNamingTheFix) {
  const MissingRequirement& missing = GetParam();
  AssetsFolder assets;
  assets.CopyGameAssets();
  TempDir data;
  nlohmann::json json = nlohmann::json::parse(std::ifstream(assets.File(missing.file)));
  // This call both damages `json` and yields the expected text, so it has to come before the
  // write.
  const std::string placeAndMessage = missing.edit(json);
  assets.Write(missing.file, json.dump(2));

  // Long enough to reach what used to crash: the first break, the ground base's first frame.
  const MeteorsRun run =
      RunMeteors({"--headless", "--assets", assets.Path(), "--data-dir", data.Path().string(),
                  "--scene", missing.scene, "--autoplay", "--seconds", "30", "--stats"});
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  // Compares the entire line and not just its start, so a change of wording in the program has to
  // be repeated in the cases below.
  EXPECT_EQ(run.ErrLines()[0], assets.File(missing.file) + ": " + placeAndMessage);
  EXPECT_TRUE(run.out.empty()) << "a failed run prints no statistics";
}

// Each case takes away or misdirects one thing a component relies on. Errors about the component
// as a whole give a place ending at "components[n]", while errors about a value go on to the
// field's name.
INSTANTIATE_TEST_SUITE_P(
    GameFiles, MissingRequirementTest,
    ::testing::Values(
        MissingRequirement{"BreakEffectWithoutItsCircle", "templates/AsteroidPieces.json",
                           [](nlohmann::json& effect) {
                             return WithoutCompanion(effect, "CircleCollider2D",
                                                     "MeteorPiecesController");
                           }},
        MissingRequirement{
            "GroundBaseManagerWithoutWorlds", "scenes/Level.json",
            [](nlohmann::json& level) {
              // The place is found through the component, which stays; only its `worlds` field
              // goes, so the indices remain right.
              const std::size_t at = TopLevelIndex(level, HasGroundBaseManager);
              nlohmann::json& object = level["objects"][at];
              const std::size_t manager = ComponentIndex(object, "GroundBaseManager").value();
              object["components"][manager].erase("worlds");
              return "objects[" + std::to_string(at) + "].components[" + std::to_string(manager) +
                     "]: GroundBaseManager needs its field 'worlds' set to a list of 9, each a "
                     "template name";
            }},
        MissingRequirement{
            "CameraWithoutTheMainCameraTag", "scenes/Level.json",
            [](nlohmann::json& level) {
              const std::size_t camera = TopLevelIndex(level, [](const nlohmann::json& object) {
                return object.value("tag", "") == "MainCamera";
              });
              // The camera loses its tag but stays in the scene. The error is reported at the
              // ground base manager, whose world needs the camera, so the index below is looked up
              // for that object.
              level["objects"][camera].erase("tag");
              const std::size_t base = TopLevelIndex(level, HasGroundBaseManager);
              return "objects[" + std::to_string(base) +
                     "]: GroundBaseManager.worlds names template CityWorld, whose "
                     "GroundBaseColliderController needs a main camera, and the scene has none: "
                     "give an active object the tag \"MainCamera\" and an enabled Camera";
            }},
        MissingRequirement{
            "PeopleSpawnerWithoutItsPeople", "templates/CityWorld.json",
            [](nlohmann::json& world) {
              // The edit runs inside this call, which returns the place; the rest of the expected
              // line is then appended to it.
              return EditPeopleSpawner(world,
                                       [](nlohmann::json& spawner) { spawner.erase("people"); }) +
                     ": PeopleSpawner needs its field 'people' set to a list with at least one "
                     "entry";
            }},
        MissingRequirement{
            "ShieldPointingAtTheSpawnHeight", "scenes/Level.json",
            [](nlohmann::json& level) {
              // The name must belong to an object that exists in the scene but lacks a
              // ShieldController. An unknown name would fail earlier, as a broken reference.
              return EditSceneComponent(
                         level, "PowerUpsManager",
                         [](nlohmann::json& manager) { manager["shield"] = "Spawn Height"; }) +
                     ": PowerUpsManager needs its field 'shield' to point at an object with a "
                     "ShieldController, and 'Spawn Height' has none";
            }},
        MissingRequirement{
            "PowerUpsWithoutTheirSpawnHeight", "scenes/Level.json",
            [](nlohmann::json& level) {
              // The field is needed just while `powerUps` has entries, so this case relies on the
              // real scene having some.
              return EditSceneComponent(
                         level, "PowerUpsManager",
                         [](nlohmann::json& manager) { manager.erase("powerupsSpawnPosition"); }) +
                     ": PowerUpsManager needs its field 'powerupsSpawnPosition' set to the path "
                     "of an object while 'powerUps' has entries";
            }},
        MissingRequirement{
            "WaveHolderPointingAtItsCanvas", "scenes/Level.json",
            [](nlohmann::json& level) {
              // Again an existing object, so the reference resolves and the check gets as far as
              // looking for the child.
              return EditSceneComponent(level, "MeteorsManager",
                                        [](nlohmann::json& manager) {
                                          manager["englishWaveHolder"] = "HUD Canvas";
                                        }) +
                     ": MeteorsManager needs its field 'englishWaveHolder' to point at an object "
                     "with a child 'WaveValue' with a Text, and 'HUD Canvas' has no child of that "
                     "name";
            }},
        MissingRequirement{
            "PeopleSpawnerWithTwoDesigns", "templates/CityWorld.json",
            [](nlohmann::json& world) {
              // Taking one design away must leave exactly two, so this case assumes that the
              // template lists three. A fourth design there would make the edited list acceptable
              // and the case would fail.
              return EditPeopleSpawner(
                         world, [](nlohmann::json& spawner) { spawner["people"].erase(0); }) +
                     ": PeopleSpawner needs its field 'people' to have at least 3 entries, got 2";
            }},
        MissingRequirement{"MeteorPoolSizeBelowZero", "scenes/Level.json",
                           [](nlohmann::json& level) {
                             return EditSceneComponent(level, "MeteorsManager",
                                                       [](nlohmann::json& manager) {
                                                         // The first integer below the allowed range of 0 to
                                                         // 500.
                                                         manager["ricochetPoolSize"] = -1;
                                                       }) +
                                    ".ricochetPoolSize: MeteorsManager needs its field "
                                    "'ricochetPoolSize' from 0 to 500, got -1";
                           }},
        MissingRequirement{"PersonPoolSizeAboveTheMost", "templates/CityWorld.json",
                           [](nlohmann::json& world) {
                             return EditPeopleSpawner(world,
                                                      [](nlohmann::json& spawner) {
                                                        // The first integer above the same range, so the two
                                                        // pool size cases check both ends of it.
                                                        spawner["personPoolSize"] = 501;
                                                      }) +
                                    ".personPoolSize: PeopleSpawner needs its field "
                                    "'personPoolSize' from 0 to 500, got 501";
                           }},
        MissingRequirement{"ShopItemWithoutItsData", "templates/MeteorShopItem.json",
                           [](nlohmann::json& item) {
                             // This template is read by the shop, hence the scene given at the end
                             // of the case in place of the default Level.
                             return WithoutCompanion(item, "ShopItemData",
                                                     "ShopItemButtonController");
                           },
                           "Shop"},
        MissingRequirement{
            "StarThatIsACopyInTheScene", "scenes/Level.json",
            [](nlohmann::json& level) {
              // Appended at the end so that no other object's index moves. The new object is a
              // copy placed in the scene, whereas the field accepts a template's root, and that
              // difference is what the message explains.
              level["objects"].push_back({{"name", "Lone Star"}, {"template", "YellowStar"}});
              return EditSceneComponent(
                         level, "StarsManager",
                         [](nlohmann::json& manager) { manager["stars"][0] = "Lone Star"; }) +
                     ": StarsManager needs its field 'stars[0]' to point at a template's root "
                     "(\"template:Name\"), and 'Lone Star' is an object of this file";
            }},
        MissingRequirement{"LevelMuteButtonWithoutItsImage", "templates/LevelCanvas.json",
                           [](nlohmann::json& canvas) {
                             // The button is a direct child of the root here, so a single name
                             // leads to it; the settings menu below needs two.
                             return MuteButtonWithoutImage(canvas, {"Sound Button"}, "GameManager");
                           }},
        MissingRequirement{
            "SettingsMuteButtonWithoutItsImage", "templates/SettingsMenu.json",
            [](nlohmann::json& menu) {
              return MuteButtonWithoutImage(menu, {"Panel", "Sound Button"}, "SettingsManager");
            },
            "MainMenu"},
        MissingRequirement{
            "TutorialPanelWithoutItsSkipButton", "scenes/Tutorial.json",
            [](nlohmann::json& tutorial) {
              const std::size_t at = TopLevelIndex(tutorial, [](const nlohmann::json& object) {
                return ComponentIndex(object, "TutorialManager").has_value();
              });
              // This is the object holding the TutorialManager, not the component itself; the
              // panel is reached through its children.
              nlohmann::json& manager = tutorial["objects"][at];
              // Descendant fills this in, but the expected line names the manager, so the value
              // goes unused.
              std::string place;
              nlohmann::json& panel =
                  Descendant(manager, {"Canvas", "Tutorial Panel", "Panel"}, place);
              nlohmann::json& buttons = panel["children"];
              // Stops after the first match: the erase shifts the remaining entries, and exactly
              // one button has to go for the message's count of 1 against the needed 2.
              for (std::size_t i = 0; i < buttons.size(); ++i) {
                if (buttons[i].value("name", "") != "Skip Button") continue;
                buttons.erase(i);
                break;
              }
              // The index can be read after the erase because it removed a child and left the
              // manager's own component list alone.
              return "objects[" + std::to_string(at) + "].components[" +
                     std::to_string(ComponentIndex(manager, "TutorialManager").value()) +
                     "]: TutorialManager needs 2 Button components on its object or below it, "
                     "active or not, and it has 1";
            },
            "Tutorial"}),
    CaseName());

// Sets `field` of the template root's first `type` component and gives its place.
std::string EditRootComponent(nlohmann::json& root, const std::string& type,
                              const std::string& field, const nlohmann::json& value) {
  const std::size_t at = ComponentIndex(root, type).value();
  // Assigning through [] adds the field when the template leaves it at its default, so the case
  // works whether or not the file sets it.
  root["components"][at][field] = value;
  return "components[" + std::to_string(at) + "]." + field;
}

// Shared by the cases whose number does not fit a float. Such an error comes before the field's
// declared range is looked at, so it names neither the component nor that range; each case appends
// the number as it is printed.
constexpr const char* kPastAFloat =
    ": expected a number within the range of a float (-3.4e38 to 3.4e38), got the number ";

// Numbers past what their type holds, or past the range their field declares, which used
// to reach Box2D's assertions during play.
INSTANTIATE_TEST_SUITE_P(
    Numbers, MissingRequirementTest,
    ::testing::Values(
        MissingRequirement{"ThrowForcePastAFloat", "templates/NormalMeteor.json",
                           [](nlohmann::json& meteor) {
                             // 1e39 lies above the largest float, about 3.4e38, but fits a double,
                             // so the JSON itself parses and the failure comes from the
                             // conversion.
                             return EditRootComponent(meteor, "MeteorTouchController", "throwForce",
                                                      1e39) +
                                    kPastAFloat + "1e+39";
                           },
                           "Tutorial"},
        MissingRequirement{
            "GravityScaleInAFloatButPastItsRange", "templates/RicochetMeteor.json",
            [](nlohmann::json& meteor) {
              // 3e38 is still below 3.4e38 and passes the float check, so it is the declared range
              // of -1000 to 1000 that has to stop it. The radius case below works in the same way
              // with its own range.
              return EditRootComponent(meteor, "Rigidbody2D", "gravityScale", 3e38) +
                     ": Rigidbody2D needs its field 'gravityScale' from -1000 to 1000, got 3e+38";
            }},
        MissingRequirement{
            "RadiusInAFloatButPastItsRange", "templates/ExplosionMeteor.json",
            [](nlohmann::json& meteor) {
              return EditRootComponent(meteor, "CircleCollider2D", "radius", 3e38) +
                     ": CircleCollider2D needs its field 'radius' from 0 to 10000, got 3e+38";
            }},
        MissingRequirement{
            "MeteorsPerWavePastAnInt", "scenes/Level.json",
            [](nlohmann::json& level) {
              // 1e10 is past 2147483647. Being stored as a floating-point number, it is written to
              // the file and repeated in the message as 10000000000.0.
              return EditSceneComponent(
                         level, "MeteorsManager",
                         [](nlohmann::json& manager) { manager["amountPerWaveMin"] = 1e10; }) +
                     ".amountPerWaveMin: expected an integer from -2147483648 to 2147483647, got "
                     "the number 10000000000.0";
            }},
        MissingRequirement{"PowerUpChanceInAListPastAFloat", "scenes/Level.json",
                           [](nlohmann::json& level) {
                             return EditSceneComponent(level, "PowerUpsManager",
                                                       [](nlohmann::json& manager) {
                                                         // The second entry is changed so that the place must
                                                         // show the right index within the list,
                                                         // "powerUps[1]", as well as the field.
                                                         manager["powerUps"][1]["spawnChance"] =
                                                             -1e308;
                                                       }) +
                                    ".powerUps[1].spawnChance" + kPastAFloat + "-1e+308";
                           }},
        MissingRequirement{"NativeResolutionOfNoPixels", "scenes/Level.json",
                           [](nlohmann::json& level) {
                             return EditSceneComponent(level, "PixelPerfectCamera",
                                                       [](nlohmann::json& camera) {
                                                         // 9 is inside the range of 1 to 100000 and 0 is just
                                                         // below it, so the error has to point at the second
                                                         // number, "nativeResolution[1]".
                                                         camera["nativeResolution"] = {9, 0};
                                                       }) +
                                    ".nativeResolution[1]: PixelPerfectCamera needs its field "
                                    "'nativeResolution' from 1 to 100000, got 0";
                           }}),
    CaseName());

}  // namespace
}  // namespace meteors
