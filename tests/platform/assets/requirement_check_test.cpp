/*
 * Checks that reading game data stops with one exact line when an asset lacks something its
 * component types declare they need. Small component types state needs in their Describe
 * functions, registrations make them nameable in JSON, and each fixture writes templates or scenes
 * into an AssetFolder. A new AssetLibrary then reads the template or scene, and ErrorOf turns the
 * outcome into a string, empty on success, which the tests compare. The last suites turn the same
 * check on the game's own assets, first with one child removed from its world and then as they
 * stand.
 */
#include "platform/assets/requirement_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/assets/asset_folder.h"
#include "platform/assets/asset_library.h"
#include "platform/data/data_error.h"
#include "platform/data/type_builder.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/scene/project_name.h"
#include "platform/scene/ref.h"
#include "support/case_name.h"

namespace meteors::testing {

// A stop on a patrol: its gate must be named.
struct Post {
  // Written in JSON as a template name. Null is the unset state, so a record without "gate" fails
  // Required, which in a list is reported by index, as in 'patrol[1].gate'.
  const Template* gate = nullptr;
  float wait = 0;
  static void Describe(RecordBuilder<Post>& record) {
    record.Field<&Post::gate>("gate").Required().Field<&Post::wait>("wait");
  }
};

// Relies on everything a type can declare.
struct Watchtower : Component {
  const Template* flare = nullptr;
  // The size is part of the need. Leaving the field out is reported as one missing list of 2,
  // while ["Flare", null] is reported for the single gap, 'beacons[1]'.
  std::array<const Template*, 2> beacons{};
  std::vector<Post> patrol;
  // May stay unset: the tower then has no banner.
  std::string banner;
  int guards = 1;
  static void Describe(TypeBuilder<Watchtower>& type) {
    // Required and Within apply to the field named just before them, so moving a link in this
    // chain moves the rule to another field. Requires and NeedsChild are about the whole object
    // and depend on no field.
    type.Field<&Watchtower::flare>("flare")
        .Required()
        .Field<&Watchtower::beacons>("beacons")
        .Required()
        .Field<&Watchtower::patrol>("patrol")
        .Required()
        .Field<&Watchtower::banner>("banner")
        .Field<&Watchtower::guards>("guards")
        .Within(0, 10)
        .Requires<CircleCollider2D>()
        .NeedsChild();
  }
};

// Sails its route from its pier, with a crew picked from its first two hands.
struct Ferry : Component {
  // May be empty: the ferry then stays in port.
  std::vector<Post> route;
  // Needed only while `route` has entries, so a ferry that stays in port may leave it unset.
  Ref<GameObject> pier;
  std::vector<const Template*> crew;
  static void Describe(TypeBuilder<Ferry>& type) {
    // RequiredEntries differs from Required on a list: an empty route is accepted, but the fields
    // each entry must have are still checked. AtLeast(2) counts the crew, so ["Flare"] fails with
    // "got 1".
    type.Field<&Ferry::route>("route")
        .RequiredEntries()
        .Field<&Ferry::pier>("pier")
        .RequiredWith("route")
        .Field<&Ferry::crew>("crew")
        .AtLeast(2);
  }
};

// Looks through the main camera; kept by the template that a scene object names.
struct Spyglass : Component {
  // The need is one of the scene, not of the object that holds the component, so it is reported
  // when a scene is read, even if the component is reached only through a template named by
  // another.
  static void Describe(TypeBuilder<Spyglass>& type) { type.NeedsMainCamera(); }
};

struct Launcher : Component {
  // Optional, and with no need of its own. It is the link the tests use to have one template name
  // another, so that needs must be followed through it.
  const Template* payload = nullptr;
  static void Describe(TypeBuilder<Launcher>& type) { type.Field<&Launcher::payload>("payload"); }
};

// Lamp and Lens declare nothing. They exist to be the component that another type asks for.
struct Lamp : Component {};
struct Lens : Component {};

// Finds the scene's harbour master, which only data can make.
struct Ferryman : Component {
  static void Describe(TypeBuilder<Ferryman>& type) { type.NeedsInScene<Lens>(); }
};

// Works the lamps it points at: on the tower, on each boat's root, in the signal's "Flame"
// child.
struct Keeper : Component {
  // May stay unset: the keeper then has no tower.
  Ref<GameObject> tower;
  std::vector<const Template*> boats;
  // May stay unset: the keeper then signals nothing.
  Ref<Lens> signal;
  static void Describe(TypeBuilder<Keeper>& type) {
    // TargetRequires appears twice because each one covers only the field before it. An unset
    // target passes it, so `boats` needs Required as well, while `tower` and `signal` may be left
    // out.
    type.Field<&Keeper::tower>("tower")
        .TargetRequires<Lamp>()
        .Field<&Keeper::boats>("boats")
        .Required()
        .TargetRequires<Lamp>()
        .Field<&Keeper::signal>("signal")
        .TargetChildRequires<Lamp>("Flame");
  }
};

// Copies the template each of its flagships came from.
struct Admiral : Component {
  // A Ref can point at an object of the scene, at a template's root or at an object inside a
  // template. Only the middle kind, written "template:Name", passes TargetsTemplateRoots.
  std::vector<Ref<GameObject>> flagships;
  static void Describe(TypeBuilder<Admiral>& type) {
    type.Field<&Admiral::flagships>("flagships").TargetsTemplateRoots();
  }
};

// Tags the project lists, standing in for a game's markers.
const ProjectTag kMarker{"Teleportation_Points"};
// Both tags are defined ahead of the registrations further down. Constants in one source file are
// initialised in the order they are defined, so the tags are ready should a registration run a
// Describe that uses them. The strings must match the "tag" values in the JSON below.
const ProjectTag kPost{"PPL_SPAWN_PNT"};

// Walks to the marker it finds by tag.
struct Walker : Component {
  static void Describe(TypeBuilder<Walker>& type) { type.NeedsTaggedInScene(kMarker); }
};

// Picks among the first two posts it finds by tag, and lights the lamp of the one picked.
struct Herder : Component {
  // An object counts towards the 2 only if it has both the tag and a Lamp. A tagged object without
  // a Lamp is left out of the count.
  static void Describe(TypeBuilder<Herder>& type) { type.NeedsTaggedInScene<Lamp>(kPost, 2); }
};

// Takes the first two lamps below it once its panel, inactive at load, is shown.
struct Switchboard : Component {
  // The count takes in lamps on the switchboard's own object as well as those at any depth below
  // it, and inactive objects count too.
  static void Describe(TypeBuilder<Switchboard>& type) { type.AtLeastInChildren<Lamp>(2); }
};

// Works on the object above it.
struct Anchor : Component {
  static void Describe(TypeBuilder<Anchor>& type) { type.NeedsParent(); }
};

namespace {

// These constants are there for what their constructors do, which happens before the tests run. A
// component type added above needs one too if JSON is to name it in "type". Post has none because
// it is a record inside fields, not a component.
const TypeRegistration<Lamp> lampRegistration;
const TypeRegistration<Lens> lensRegistration;
const TypeRegistration<Keeper> keeperRegistration;
const TypeRegistration<Anchor> anchorRegistration;
const TypeRegistration<Watchtower> watchtowerRegistration;
const TypeRegistration<Spyglass> spyglassRegistration;
const TypeRegistration<Ferry> ferryRegistration;
const TypeRegistration<Launcher> launcherRegistration;
const TypeRegistration<Ferryman> ferrymanRegistration;
const TypeRegistration<Admiral> admiralRegistration;
const TypeRegistration<Walker> walkerRegistration;
const TypeRegistration<Herder> herderRegistration;
const TypeRegistration<Switchboard> switchboardRegistration;

// Meets the needs of the tower's fields but not those of its object: it brings no CircleCollider2D
// and no child. Tests add these or leave them out on purpose, and used alone it is the
// CompanionMissing case.
constexpr const char* kGoodTower = R"({"type": "Watchtower", "flare": "Flare",
  "beacons": ["Flare", "Flare"], "patrol": [{"gate": "Flare"}]})";

// The one line `read` fails with, or "" when it reads.
template <class F>
std::string ErrorOf(F&& read) {
  // Only DataError becomes a string. Another kind of exception passes through and fails the test,
  // so a fault in the code is not mistaken for a complaint about data.
  try {
    read();
  } catch (const DataError& error) {
    return error.what();
  }
  return {};
}

// The one line reading a scene of `objects` gives, or "" when it reads.
std::string ReadSceneOf(const AssetFolder& folder, const std::string& scene,
                        const std::string& objects) {
  // `objects` is the inside of the array, so several objects are joined with commas, and their
  // order gives the index seen in messages such as "objects[1]".
  folder.Write("scenes/" + scene + ".json", R"({"objects": [)" + objects + "]}");
  // Each read makes its own library after the file is written, so a test can rewrite the same
  // scene several times and nothing loaded earlier carries over.
  return ErrorOf([&] { AssetLibrary(folder.Path()).ReadScene(scene); });
}

// One way to break the tower template. `components` is the inside of the "components" array, and
// its order fixes the index in `message`: with the collider written first, the tower is
// components[1].
struct Broken {
  const char* name;
  std::string components;
  bool withChild;
  // After "templates/Tower.json: ".
  std::string message;
};

class RequirementCheckTest : public ::testing::TestWithParam<Broken> {
 protected:
  RequirementCheckTest() {
    // An empty object is a valid template, and enough for fields that only need to name one.
    folder.Write("templates/Flare.json", "{}");
    folder.Write("templates/Scope.json", R"({"components": [{"type": "Spyglass"}]})");
  }

  // The one line reading the tower gives, or "" when it reads.
  std::string ReadTower(const std::string& components, bool withChild) {
    // With `withChild`, components X give {"components": [X], "children": [{}]}. The child is
    // unnamed, and the pier path "template:Tower/GameObject" reaches it by the name GameObject.
    folder.Write("templates/Tower.json", R"({"components": [)" + components + "]" +
                                             (withChild ? R"(, "children": [{}])" : "") + "}");
    // Reads the template by itself, with no scene, so this suite covers only needs that can be
    // judged from the template alone.
    return ErrorOf([&] { AssetLibrary(folder.Path()).GetTemplate("Tower"); });
  }

  AssetFolder folder;
};

// Gives the plain TEST_F cases a suite of their own while reusing the folder and ReadTower. They
// must not call GetParam, which has a value only in a TEST_P.
class RequirementsMetTest : public RequirementCheckTest {};

TEST_F(RequirementsMetTest, ATemplateWithWhatItsTypesNeedReads) {
  // The collider comes after the tower here and before it in most broken cases, so a companion is
  // found wherever it stands in the list.
  EXPECT_EQ(ReadTower(std::string(kGoodTower) + R"(, {"type": "CircleCollider2D"})", true), "");
}

TEST_F(RequirementsMetTest, AnEmptyListAsksNothingOfTheFieldsRequiredWithIt) {
  // With no route there is nothing to sail, and the missing pier is accepted. Both reads still
  // give two crew entries, since AtLeast applies whatever the route holds.
  EXPECT_EQ(ReadTower(R"({"type": "Ferry", "crew": ["Flare", "Flare"]})", false), "");
  EXPECT_EQ(ReadTower(R"({"type": "Ferry", "route": [{"gate": "Flare"}],
                          "pier": "template:Tower/GameObject", "crew": ["Flare", "Flare"]})",
                      true),
            "");
}

TEST_P(RequirementCheckTest, AMissingNeedStopsTheReadWithOneLineNamingTheFix) {
  const Broken& broken = GetParam();
  // Compares the whole line, path included, so a change to the wording of a message has to be made
  // here as well.
  EXPECT_EQ(ReadTower(broken.components, broken.withChild),
            (folder.Path() / "templates/Tower.json").string() + ": " + broken.message);
}

// Each case breaks one need and meets the others, so the line expected does not depend on which
// need is checked first. For example, patrol [{"gate": "Flare"}, {"wait": 2}] is not empty and its
// first entry is complete, which leaves 'patrol[1].gate' as the one complaint. Keep to this when
// adding a case.
INSTANTIATE_TEST_SUITE_P(
    Needs, RequirementCheckTest,
    ::testing::Values(
        Broken{
            "FieldNeverSet",
            R"({"type": "CircleCollider2D"}, {"type": "Watchtower", "beacons": ["Flare", "Flare"],
                  "patrol": [{"gate": "Flare"}]})",
            true, "components[1]: Watchtower needs its field 'flare' set to a template name"},
        Broken{"FieldSetToNull",
               R"({"type": "CircleCollider2D"}, {"type": "Watchtower", "flare": null,
                  "beacons": ["Flare", "Flare"], "patrol": [{"gate": "Flare"}]})",
               true, "components[1]: Watchtower needs its field 'flare' set to a template name"},
        Broken{"FixedListWithAGap",
               R"({"type": "CircleCollider2D"}, {"type": "Watchtower", "flare": "Flare",
                  "beacons": ["Flare", null], "patrol": [{"gate": "Flare"}]})",
               true,
               "components[1]: Watchtower needs its field 'beacons[1]' set to a template name"},
        Broken{"FixedListMissing",
               R"({"type": "CircleCollider2D"}, {"type": "Watchtower", "flare": "Flare",
                  "patrol": [{"gate": "Flare"}]})",
               true,
               "components[1]: Watchtower needs its field 'beacons' set to a list of 2, each a "
               "template name"},
        Broken{"EmptyList",
               R"({"type": "CircleCollider2D"}, {"type": "Watchtower", "flare": "Flare",
                  "beacons": ["Flare", "Flare"], "patrol": []})",
               true,
               "components[1]: Watchtower needs its field 'patrol' set to a list with at least "
               "one entry"},
        Broken{"RecordInAListWithoutItsRequiredField",
               R"({"type": "CircleCollider2D"}, {"type": "Watchtower", "flare": "Flare",
                  "beacons": ["Flare", "Flare"], "patrol": [{"gate": "Flare"}, {"wait": 2}]})",
               true,
               "components[1]: Watchtower needs its field 'patrol[1].gate' set to a template "
               "name"},
        Broken{"NumberOutOfRange",
               R"({"type": "CircleCollider2D"}, {"type": "Watchtower", "flare": "Flare",
                  "beacons": ["Flare", "Flare"], "patrol": [{"gate": "Flare"}], "guards": 11})",
               true,
               "components[1].guards: Watchtower needs its field 'guards' from 0 to 10, got 11"},
        Broken{"CompanionMissing", kGoodTower, true,
               "components[0]: Watchtower needs a CircleCollider2D on the same object"},
        Broken{"EntryOfAListThatMayBeEmptyUnset",
               R"({"type": "Ferry", "route": [{"gate": "Flare"}, {"wait": 1}],
                  "pier": "template:Tower/GameObject", "crew": ["Flare", "Flare"]})",
               true, "components[0]: Ferry needs its field 'route[1].gate' set to a template name"},
        Broken{"FieldRequiredWhileAListHasEntries",
               R"({"type": "Ferry", "route": [{"gate": "Flare"}], "crew": ["Flare", "Flare"]})",
               false,
               "components[0]: Ferry needs its field 'pier' set to the path of an object while "
               "'route' has entries"},
        Broken{"ListShorterThanTheCodePicksFrom", R"({"type": "Ferry", "crew": ["Flare"]})", false,
               "components[0]: Ferry needs its field 'crew' to have at least 2 entries, got 1"},
        Broken{"ChildMissing", std::string(kGoodTower) + R"(, {"type": "CircleCollider2D"})", false,
               "components[0]: Watchtower needs a child object (it works from its object's "
               "first child)"}),
    CaseName());

class MainCameraNeedTest : public ::testing::Test {
 protected:
  MainCameraNeedTest() {
    folder.Write("templates/Scope.json", R"({"components": [{"type": "Spyglass"}]})");
    // Puts one more step between the scene and the need: a Crate's Launcher names Scope, and Scope
    // holds the Spyglass.
    folder.Write("templates/Crate.json",
                 R"({"components": [{"type": "Launcher", "payload": "Scope"}]})");
    folder.ListScenesFirst({"Field"});
  }

  std::string ReadField(const std::string& objects) {
    return ReadSceneOf(folder, "Field", objects);
  }

  AssetFolder folder;
};

// Has both halves of a main camera, the tag and an enabled Camera on an active object. The tests
// below take away one of these at a time.
constexpr const char* kMainCamera =
    R"({"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera"}]})";

TEST_F(MainCameraNeedTest, ANeedReachedThroughTemplatesWantsAMainCameraInTheScene) {
  const std::string crate = R"({"name": "Dock", "children": [{"template": "Crate"}]})";
  EXPECT_EQ(ReadField(std::string(kMainCamera) + ", " + crate), "");
  // The same camera without its tag. The crate's copy is a child of Dock, yet the line names
  // objects[1], the top-level object it sits under, and then the field and template through which
  // the need was reached.
  EXPECT_EQ(ReadField(R"({"name": "Eye", "components": [{"type": "Camera"}]}, )" + crate),
            (folder.Path() / "scenes/Field.json").string() +
                ": objects[1]: Launcher.payload names template Scope, whose Spyglass needs a "
                "main camera, and the scene has none: give an active object the tag "
                "\"MainCamera\" and an enabled Camera");
}

TEST_F(MainCameraNeedTest, ADisabledOrInactiveCameraIsNoMainCamera) {
  const std::string scope = R"({"template": "Scope"})";
  // These two check only that the read fails, not with which words. The first camera has its
  // component disabled, the second its whole object inactive.
  EXPECT_NE(
      ReadField(R"({"tag": "MainCamera", "components": [{"type": "Camera", "enabled": false}]}, )" +
                scope),
      "");
  EXPECT_NE(
      ReadField(R"({"tag": "MainCamera", "active": false, "components": [{"type": "Camera"}]}, )" +
                scope),
      "");
}

TEST_F(MainCameraNeedTest, ATypeNeededInTheSceneIsFoundThroughTemplatesOrReported) {
  folder.Write("templates/Ferry.json", R"({"components": [{"type": "Ferryman"}]})");
  folder.Write("templates/Office.json", R"({"children": [{"components": [{"type": "Lens"}]}]})");
  folder.Write("templates/Quay.json",
               R"({"components": [{"type": "Launcher", "payload": "Ferry"}]})");
  // The need is two steps away, as Quay names Ferry and Ferry holds the Ferryman. The Lens that
  // meets it is on a child inside Office. Both sides are therefore looked for through templates.
  EXPECT_EQ(ReadField(R"({"template": "Quay"}, {"template": "Office"})"), "");
  EXPECT_EQ(ReadField(R"({"components": [{"type": "Lens"}]}, {"template": "Ferry"})"), "");
  // An object that is merely called "Lens" does not count, only the component does. The line says
  // "objects" with no index because the scene as a whole lacks it.
  EXPECT_EQ(ReadField(R"({"name": "Lens"}, {"template": "Quay"})"),
            (folder.Path() / "scenes/Field.json").string() +
                ": objects: Ferryman needs a Lens in the scene, and the scene has none: place an "
                "object with one, or a template that holds one");
}

// One scene and the outcome expected of it. The file is kept apart from the message because a
// fault inside a template is reported against that template, not against the scene that copies it.
struct Harbour {
  const char* name;
  std::string objects;
  // The file that fails and the rest of its line; "" when the scene reads.
  std::string file;
  std::string message;
};

class TargetNeedTest : public ::testing::TestWithParam<Harbour> {
 protected:
  TargetNeedTest() {
    folder.Write("templates/Boat.json", R"({"components": [{"type": "Lamp"}]})");
    folder.Write("templates/Raft.json", "{}");
    // Has a Lamp on its root and another on its "Flame" child, so it serves both as a good target
    // and as a template whose inner object can be pointed at.
    folder.Write("templates/Lighthouse.json", R"({"components": [{"type": "Lamp"}],
      "children": [{"name": "Flame", "components": [{"type": "Lamp"}]}]})");
    // Broken by itself: its Keeper points at Post, a sibling in the same template, which has no
    // Lamp. A scene that copies it fails with this template's path.
    folder.Write("templates/Pier.json", R"({"children": [{"name": "Post"},
      {"components": [{"type": "Keeper", "tower": "template:Pier/Post", "boats": ["Boat"]}]}]})");
    // Leaves `tower` unset, so the template reads well and a scene can set the tower on its copy.
    folder.Write("templates/Jetty.json",
                 R"({"components": [{"type": "Keeper", "boats": ["Boat"]}]})");
    folder.ListScenesFirst({"Harbour"});
  }

  std::string ReadHarbour(const std::string& objects) {
    return ReadSceneOf(folder, "Harbour", objects);
  }

  void ExpectRead(const Harbour& harbour) {
    const std::string error = ReadHarbour(harbour.objects);
    // An empty `file` means the scene must read without error, and `message` is then not looked
    // at.
    if (harbour.file.empty()) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_EQ(error, (folder.Path() / harbour.file).string() + ": " + harbour.message);
    }
  }

  AssetFolder folder;
};

TEST_P(TargetNeedTest, AnObjectAFieldPointsAtHoldsWhatTheCodeFindsThere) { ExpectRead(GetParam()); }

constexpr const char* kTower = R"({"name": "Tower", "components": [{"type": "Lamp"}]})";
// Holds its Lamp on the child and not on the root, since TargetChildRequires looks at the child of
// that name.
constexpr const char* kSignal = R"({"name": "Signal", "components": [{"type": "Lens"}],
  "children": [{"name": "Flame", "components": [{"type": "Lamp"}]}]})";

// Keeping(R"("boats": ["Boat"])") gives an object named Keeper with that one field set. `fields`
// must not be empty, because the comma before it is already written.
std::string Keeping(const std::string& fields) {
  return R"({"name": "Keeper", "components": [{"type": "Keeper", )" + fields + "}]}";
}

// The index in each message follows the order of the scene's objects: with a tower or signal
// placed first, the Keeper is objects[1], and alone it is objects[0]. In the last case the Post
// given by the scene is checked on the copy of Jetty, whose boats still come from the template, so
// only the tower is at fault.
INSTANTIATE_TEST_SUITE_P(
    Targets, TargetNeedTest,
    ::testing::Values(
        Harbour{"Met",
                std::string(kTower) + ", " + kSignal + ", " +
                    Keeping(R"("tower": "Tower", "boats": ["Boat"], "signal": "Signal")"),
                "", ""},
        Harbour{"UnsetTargetsAreLeftToRequired", Keeping(R"("boats": ["Boat"])"), "", ""},
        Harbour{"ObjectWithoutTheComponent",
                R"({"name": "Tower"}, )" + Keeping(R"("tower": "Tower", "boats": ["Boat"])"),
                "scenes/Harbour.json",
                "objects[1].components[0]: Keeper needs its field 'tower' to point at an "
                "object with a Lamp, and 'Tower' has none"},
        Harbour{"TemplateInAListWithoutTheComponent", Keeping(R"("boats": ["Boat", "Raft"])"),
                "scenes/Harbour.json",
                "objects[0].components[0]: Keeper needs its field 'boats[1]' to name a template "
                "whose root has a Lamp, and template Raft has none"},
        Harbour{"NoChildOfTheName",
                R"({"name": "Signal", "components": [{"type": "Lens"}]}, )" +
                    Keeping(R"("boats": ["Boat"], "signal": "Signal")"),
                "scenes/Harbour.json",
                "objects[1].components[0]: Keeper needs its field 'signal' to point at an object "
                "with a child 'Flame' with a Lamp, and 'Signal' has no child of that name"},
        Harbour{"ChildWithoutTheComponent",
                R"({"name": "Signal", "components": [{"type": "Lens"}],
                    "children": [{"name": "Flame"}]}, )" +
                    Keeping(R"("boats": ["Boat"], "signal": "Signal")"),
                "scenes/Harbour.json",
                "objects[1].components[0]: Keeper needs its field 'signal' to point at an object "
                "with a child 'Flame' with a Lamp, and 'Signal' has none"},
        Harbour{"TargetMadeFromATemplate",
                R"({"name": "Tower", "template": "Lighthouse"}, )" +
                    Keeping(R"("tower": "Tower", "boats": ["Boat"])"),
                "", ""},
        Harbour{"TargetInsideATemplateTheSceneCopies", R"({"template": "Pier"})",
                "templates/Pier.json",
                "children[1].components[0]: Keeper needs its field 'tower' to point at an "
                "object with a Lamp, and 'Post' has none"},
        Harbour{"TemplateRoots",
                R"({"components": [{"type": "Admiral",
                    "flagships": ["template:Boat", "template:Lighthouse"]}]})",
                "", ""},
        Harbour{"SceneObjectWhereATemplateRootIsWanted",
                std::string(kTower) + R"(, {"components": [{"type": "Admiral",
                    "flagships": ["template:Boat", "Tower"]}]})",
                "scenes/Harbour.json",
                "objects[1].components[0]: Admiral needs its field 'flagships[1]' to point at a "
                "template's root (\"template:Name\"), and 'Tower' is an object of this file"},
        Harbour{"CopyOfATemplateWhereItsRootIsWanted",
                R"({"name": "Copy", "template": "Boat"}, {"components": [{"type": "Admiral",
                    "flagships": ["Copy"]}]})",
                "scenes/Harbour.json",
                "objects[1].components[0]: Admiral needs its field 'flagships[0]' to point at a "
                "template's root (\"template:Name\"), and 'Copy' is an object of this file"},
        Harbour{
            "ObjectInsideATemplateWhereItsRootIsWanted",
            R"({"components": [{"type": "Admiral", "flagships": ["template:Lighthouse/Flame"]}]})",
            "scenes/Harbour.json",
            "objects[0].components[0]: Admiral needs its field 'flagships[0]' to point at a "
            "template's root (\"template:Name\"), and 'Flame' is inside template Lighthouse"},
        Harbour{"TargetTheSceneGivesATemplateCopy",
                R"({"name": "Post"}, {"template": "Jetty", "components":
                    [{"type": "Keeper", "tower": "Post"}]})",
                "scenes/Harbour.json",
                "objects[1].components[0]: Keeper needs its field 'tower' to point at an "
                "object with a Lamp, and 'Post' has none"}),
    CaseName());

// Derives from TargetNeedTest for its Harbour cases, folder and ExpectRead. The base constructor
// runs first, so its templates and the listed Harbour scene are there as well.
class TagNeedTest : public TargetNeedTest {
 protected:
  TagNeedTest() {
    folder.Write("templates/Walkers.json", R"({"components": [{"type": "Walker"}]})");
    folder.Write("templates/Road.json",
                 R"({"components": [{"type": "Launcher", "payload": "Walkers"}]})");
    // Holds the tagged object and the Launcher side by side, so the walker's marker comes with the
    // template that names Walkers.
    folder.Write("templates/Path.json", R"({"children": [{"tag": "Teleportation_Points"},
      {"components": [{"type": "Launcher", "payload": "Walkers"}]}]})");
    // Has the tag but does not name Walkers, so its marker does not help a walker launched from
    // another template.
    folder.Write("templates/Lights.json", R"({"children": [{"tag": "Teleportation_Points"}]})");
    // The tag is on the walker's own inactive root. It still counts when a Launcher names this
    // template, whereas an inactive object placed in the scene does not.
    folder.Write("templates/Lookout.json", R"({"tag": "Teleportation_Points", "active": false,
      "components": [{"type": "Walker"}]})");
    // Brings one lit post of the two its Herder needs, so the scene has to supply the other.
    folder.Write("templates/Pen.json", R"({"components": [{"type": "Herder"}],
      "children": [{"tag": "PPL_SPAWN_PNT", "components": [{"type": "Lamp"}]}]})");
  }
};

TEST_P(TagNeedTest, ATypeFindsWhatItLooksForByTagWhereItIs) { ExpectRead(GetParam()); }

std::string Launching(const std::string& payload) {
  return R"({"components": [{"type": "Launcher", "payload": ")" + payload + R"("}]})";
}

constexpr const char* kWalker = R"({"components": [{"type": "Walker"}]})";
constexpr const char* kLitPost = R"({"tag": "PPL_SPAWN_PNT", "components": [{"type": "Lamp"}]})";

// Posts are added up over the template and the scene: Pen holds 1 and kLitPost adds 1, which makes
// the 2 a Herder needs. Where the scene's post has no Lamp the count stays at 1, and the line says
// so. Road and Lights are named by different objects, so the marker in Lights is not among "those
// templates".
INSTANTIATE_TEST_SUITE_P(
    Tags, TagNeedTest,
    ::testing::Values(
        Harbour{"AmongTheScenesObjects",
                std::string(kWalker) + R"(, {"children": [{"tag": "Teleportation_Points"}]})", "",
                ""},
        Harbour{"InTheTemplateThatNamesIt", Launching("Path"), "", ""},
        Harbour{"OnATemplatesRootThatItsCopierActivates", Launching("Lookout"), "", ""},
        Harbour{"Nowhere", kWalker, "scenes/Harbour.json",
                "objects[0]: Walker needs an active object tagged \"Teleportation_Points\" in "
                "the scene, and there is none: add one"},
        Harbour{"OnlyOnAnInactiveObject",
                std::string(kWalker) + R"(, {"tag": "Teleportation_Points", "active": false})",
                "scenes/Harbour.json",
                "objects[0]: Walker needs an active object tagged \"Teleportation_Points\" in "
                "the scene, and there is none: add one"},
        Harbour{"OnlyInATemplateNamedElsewhere", Launching("Road") + ", " + Launching("Lights"),
                "scenes/Harbour.json",
                "objects[0]: Walker (template Walkers, named by template Road) needs an active "
                "object tagged \"Teleportation_Points\" in those templates or the scene, and "
                "there is none: add one"},
        Harbour{"CountedAcrossTheTemplateAndTheScene", Launching("Pen") + ", " + kLitPost, "", ""},
        Harbour{"TooFewWithTheirCompanion", Launching("Pen") + R"(, {"tag": "PPL_SPAWN_PNT"})",
                "scenes/Harbour.json",
                "objects[0]: Herder (template Pen) needs 2 active objects tagged "
                "\"PPL_SPAWN_PNT\" with a Lamp in that template or the scene, and there is 1: "
                "add more"}),
    CaseName());

TEST(AtLeastInChildrenTest, CountsWhatIsBelowTheObjectActiveOrNot) {
  AssetFolder folder;
  // The Lamp beside the Switchboard is one, and the Lamp two levels down under an inactive child
  // is the second, which just reaches 2.
  const std::string board = R"({"components": [{"type": "Switchboard"}, {"type": "Lamp"}],
    "children": [{"active": false, "children": [{"components": [{"type": "Lamp"}]}]}]})";
  folder.Write("templates/Board.json", board);
  EXPECT_EQ(ErrorOf([&] { AssetLibrary(folder.Path()).GetTemplate("Board"); }), "");
  folder.Write("templates/Board.json",
               R"({"components": [{"type": "Switchboard"}, {"type": "Lamp"}]})");
  EXPECT_EQ(ErrorOf([&] { AssetLibrary(folder.Path()).GetTemplate("Board"); }),
            (folder.Path() / "templates/Board.json").string() +
                ": components[0]: Switchboard needs 2 Lamp components on its object or below "
                "it, active or not, and it has 1");
}

TEST(NeedsParentTest, ATemplateRootIsSparedUntilItIsPlacedWithoutOne) {
  AssetFolder folder;
  folder.Write("templates/Buoy.json", R"({"components": [{"type": "Anchor"}]})");
  folder.ListScenesFirst({"Bay"});
  // Buoy's root has an Anchor and no parent inside its own file, which is no error in itself.
  // Placed under a scene object it has a parent; placed at the top level, as in the next read, it
  // has none.
  EXPECT_EQ(ReadSceneOf(folder, "Bay", R"({"children": [{"template": "Buoy"}]})"), "");
  EXPECT_EQ(ReadSceneOf(folder, "Bay", R"({"template": "Buoy"})"),
            (folder.Path() / "scenes/Bay.json").string() +
                ": objects[0]: Anchor needs a parent object (it works on the object above it)");
}

TEST(TargetNeedDeclarationTest, FollowsOnlyAFieldThatPointsAtObjects) {
  struct Gauge : Component {
    int depth = 0;
  };
  // The builder is used directly on a TypeInfo, so the local type needs no registration. The error
  // is a logic_error and not a DataError because the mistake is in a type's declaration, not in an
  // asset.
  TypeInfo info;
  TypeBuilder<Gauge> type(info);
  EXPECT_THROW(type.Field<&Gauge::depth>("depth").TargetRequires<Lamp>(), std::logic_error);
  EXPECT_THROW(type.Field<&Gauge::depth>("depth").TargetsTemplateRoots(), std::logic_error);
}

TEST(ArgumentNeedDeclarationTest, FollowsOnlyAnOperationThatTakesAnObjectOrAComponent) {
  struct Dial : Component {
    void Turn(int) {}
    void Face(GameObject*) {}
  };
  TypeInfo info;
  TypeBuilder<Dial> type(info);
  // No operation has been declared yet, so there is no argument for the need to follow. In the
  // next line there is one, but its argument is an int.
  EXPECT_THROW(type.ArgumentRequires<Lamp>(), std::logic_error);
  EXPECT_THROW(type.Operation<&Dial::Turn>("Turn").ArgumentRequires<Lamp>(), std::logic_error);
  type.Operation<&Dial::Face>("Face").ArgumentRequires<Lamp>();
  // Exactly one entry also shows that the two refused declarations recorded nothing. ASSERT ends
  // the test here if the list is empty, before the next line indexes it.
  ASSERT_EQ(info.argumentNeeds.size(), 1u);
  EXPECT_EQ(info.argumentNeeds[0].operation, "Face");
}

// A change to the game's first world, and what reading the level then says after
// "scenes/Level.json: objects[<the ground base manager>]: ".
struct WorldChange {
  const char* name;
  // Changes the parsed world in place, before it is written back to the copied folder.
  std::function<void(nlohmann::json&)> edit;
  std::string message;
};

class GameWorldTest : public ::testing::TestWithParam<WorldChange> {};

// Drops the first child of the world that has `tag`.
void DropTagged(nlohmann::json& world, const std::string& tag) {
  // A reference, so that erasing below changes the caller's world. Only direct children are
  // searched.
  nlohmann::json& children = world.at("children");
  for (std::size_t i = 0; i < children.size(); ++i) {
    // A child without a "tag" is treated as having an empty one, which makes it simply not match
    // instead of throwing.
    if (children[i].value("tag", "") != tag) continue;
    children.erase(i);
    return;
  }
  // Without this, a tag renamed in the assets would leave the world whole, and the test would fail
  // later with a less telling message.
  ADD_FAILURE() << "the world has no child tagged " << tag;
}

TEST_P(GameWorldTest, WhatItsPeopleFindByTagIsInTheWorld) {
  AssetFolder folder;
  const std::filesystem::path game(METEORS_ASSETS_DIR);
  for (const char* part : {"scenes", "templates", "data", "sprites", "sounds"}) {
    // The edit is made on a copy, so the game's own assets stay as they are.
    std::filesystem::copy(game / part, folder.Path() / part,
                          std::filesystem::copy_options::recursive);
  }
  const std::filesystem::path world = folder.Path() / "templates/CityWorld.json";
  nlohmann::json json = nlohmann::json::parse(std::ifstream(world));
  GetParam().edit(json);
  // The stream is a temporary that closes at the end of this statement, so the whole file is on
  // disk before the library reads it.
  std::ofstream(world) << json.dump();
  const nlohmann::json level = nlohmann::json::parse(std::ifstream(game / "scenes/Level.json"));
  const nlohmann::json& objects = level.at("objects");
  // Finds the manager's place in the level instead of fixing a number, so objects can be added or
  // reordered without breaking the test. Objects without components are given an empty array to
  // search. If no object matches, the index equals the number of objects and the comparison fails.
  const auto manager = std::ranges::find_if(objects, [](const nlohmann::json& object) {
    return std::ranges::any_of(object.value("components", nlohmann::json::array()),
                               [](const auto& c) { return c.at("type") == "GroundBaseManager"; });
  });

  EXPECT_EQ(ErrorOf([&] { AssetLibrary(folder.Path()).ReadScene("Level"); }),
            (folder.Path() / "scenes/Level.json").string() + ": objects[" +
                std::to_string(manager - objects.begin()) + "]: " + GetParam().message);
}

// Each edit drops one child. The spawner needs 3 points, so "there are 2" holds only while the
// world has exactly three that count; adding a spawn point to the game's world means changing this
// case.
INSTANTIATE_TEST_SUITE_P(
    CityWorld, GameWorldTest,
    ::testing::Values(
        WorldChange{"WithoutItsRightDestroyer",
                    [](nlohmann::json& world) { DropTagged(world, "PPL_Right_Destroyer"); },
                    "PersonController (template CityCommuter, named by template CityWorld) needs "
                    "an active object tagged \"PPL_Right_Destroyer\" in those templates or the "
                    "scene, and there is none: add one"},
        WorldChange{"WithTwoSpawnPoints",
                    [](nlohmann::json& world) { DropTagged(world, "PPL_SPAWN_PNT"); },
                    "PeopleSpawner (template CityWorld) needs 3 active objects tagged "
                    "\"PPL_SPAWN_PNT\" with a SpriteRenderer in that template or the scene, and "
                    "there are 2: add more"}),
    CaseName());

TEST(GameTemplatesTest, EachMeetsWhatItsTypesDeclare) {
  // One library reads every template here, unlike the tests above, since the files do not change
  // between reads.
  AssetLibrary library(METEORS_ASSETS_DIR);
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(METEORS_ASSETS_DIR) / "templates")) {
    if (entry.path().extension() != ".json") continue;
    // The file name without its extension is the template's name, so CityWorld.json is read as
    // "CityWorld". The loop goes on after a failure, so one run shows each template that fails,
    // and the error line starts with its path.
    EXPECT_EQ(ErrorOf([&] { library.GetTemplate(entry.path().stem().string()); }), "");
  }
}

}  // namespace
}  // namespace meteors::testing
