/*
 * Checks that reading a template or a scene fails when a component lacks something its type
 * declares as needed: a set field, a companion component, a child object or a main camera. The
 * types below declare such needs in Describe and are registered at start-up. The fixtures write
 * small JSON files into a scratch folder and have a new AssetLibrary read them. ErrorOf turns a
 * DataError into text, which the tests compare with the expected line, or with the empty string
 * when the read should pass.
 */
#include "platform/data/requirement_check.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/data/asset_folder.h"
#include "platform/data/asset_library.h"
#include "platform/data/data_error.h"
#include "platform/data/type_builder.h"
#include "platform/physics/circle_collider_2d.h"
#include "support/case_name.h"

namespace meteors::testing {

// A stop on a patrol: its gate must be named.
struct Post {
  const Template* gate = nullptr;
  float wait = 0;
  static void Describe(RecordBuilder<Post>& record) {
    record.Field<&Post::gate>("gate").Required().Field<&Post::wait>("wait");
  }
};

// Relies on everything a type can declare.
struct Watchtower : Component {
  const Template* flare = nullptr;
  // The braces set both pointers to null; without them an unset beacon could hold an indeterminate
  // value.
  std::array<const Template*, 2> beacons{};
  std::vector<Post> patrol;
  // May stay unset: the tower then has no banner.
  std::string banner;
  int guards = 1;
  static void Describe(TypeBuilder<Watchtower>& type) {
    // Required and Within act on the field named just before them. Required on a list asks for its
    // entries too: beacons needs both of its two, patrol at least one, and a Post inside patrol
    // brings its own required gate.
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

// Looks through the main camera; kept by the template that a scene object names.
struct Spyglass : Component {
  static void Describe(TypeBuilder<Spyglass>& type) { type.NeedsMainCamera(); }
};

struct Launcher : Component {
  const Template* payload = nullptr;
  // The payload is not required, but once set it is a link that the main camera check follows.
  static void Describe(TypeBuilder<Launcher>& type) { type.Field<&Launcher::payload>("payload"); }
};

namespace {

const TypeRegistration<Watchtower> watchtowerRegistration;
const TypeRegistration<Spyglass> spyglassRegistration;
const TypeRegistration<Launcher> launcherRegistration;

// Sets the required fields but has no CircleCollider2D and no child, so a test can add both or
// leave one out.
constexpr const char* kGoodTower = R"({"type": "Watchtower", "flare": "Flare",
  "beacons": ["Flare", "Flare"], "patrol": [{"gate": "Flare"}]})";

// The one line `read` fails with, or "" when it reads.
template <class F>
std::string ErrorOf(F&& read) {
  try {
    // Just a DataError becomes text; another exception leaves the helper and fails the test.
    read();
  } catch (const DataError& error) {
    return error.what();
  }
  return {};
}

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
    // Flare can be empty: the tower's fields need a template of that name, not anything inside it.
    folder.Write("templates/Flare.json", "{}");
    folder.Write("templates/Scope.json", R"({"components": [{"type": "Spyglass"}]})");
  }

  // The one line reading the tower gives, or "" when it reads.
  std::string ReadTower(const std::string& components, bool withChild) {
    // The components text is the inside of the array, with commas between its entries. An empty
    // object is child enough for NeedsChild.
    folder.Write("templates/Tower.json", R"({"components": [)" + components + "]" +
                                             (withChild ? R"(, "children": [{}])" : "") + "}");
    // A new library is built per read, after the tower file has been written.
    return ErrorOf([&] { AssetLibrary(folder.Path()).GetTemplate("Tower"); });
  }

  AssetFolder folder;
};

// Borrows the helpers for a plain TEST_F, which has no parameter, so its tests must not call
// GetParam.
class RequirementsMetTest : public RequirementCheckTest {};

TEST_F(RequirementsMetTest, ATemplateWithWhatItsTypesNeedReads) {
  EXPECT_EQ(ReadTower(std::string(kGoodTower) + R"(, {"type": "CircleCollider2D"})", true), "");
}

TEST_P(RequirementCheckTest, AMissingNeedStopsTheReadWithOneLineNamingTheFix) {
  const Broken& broken = GetParam();
  EXPECT_EQ(ReadTower(broken.components, broken.withChild),
            (folder.Path() / "templates/Tower.json").string() + ": " + broken.message);
}

// Each case breaks one need and meets the others, so the message cannot come from a different one.
// The tower is components[1] where the collider is written first and components[0] where
// kGoodTower starts the list. A missing list is reported as a whole, as 'beacons', but a gap in it
// by its entry, as 'beacons[1]'.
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
               true, "components[1]: Watchtower needs its field 'guards' from 0 to 10, got 11"},
        Broken{"CompanionMissing", kGoodTower, true,
               "components[0]: Watchtower needs a CircleCollider2D on the same object"},
        Broken{"ChildMissing", std::string(kGoodTower) + R"(, {"type": "CircleCollider2D"})", false,
               "components[0]: Watchtower needs a child object (it works from its object's "
               "first child)"}),
    CaseName());

class MainCameraNeedTest : public ::testing::Test {
 protected:
  MainCameraNeedTest() {
    folder.Write("templates/Scope.json", R"({"components": [{"type": "Spyglass"}]})");
    // Forms the chain that the check has to follow: Crate's Launcher names Scope, and Scope's
    // Spyglass needs the main camera.
    folder.Write("templates/Crate.json",
                 R"({"components": [{"type": "Launcher", "payload": "Scope"}]})");
    folder.ListScenesFirst({"Field"});
  }

  // Overwrites the scene on each call, so one test can read several versions of it.
  std::string ReadField(const std::string& objects) {
    folder.Write("scenes/Field.json", R"({"objects": [)" + objects + "]}");
    return ErrorOf([&] { AssetLibrary(folder.Path()).ReadScene("Field"); });
  }

  AssetFolder folder;
};

constexpr const char* kMainCamera =
    R"({"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera"}]})";

TEST_F(MainCameraNeedTest, ANeedReachedThroughTemplatesWantsAMainCameraInTheScene) {
  // Crate hangs one level down, on a child of Dock, yet the error is placed at objects[1], the
  // entry of the scene's own list. The failing scene differs from the good one by the missing tag:
  // a Camera alone is not a main camera.
  const std::string crate = R"({"name": "Dock", "children": [{"template": "Crate"}]})";
  EXPECT_EQ(ReadField(std::string(kMainCamera) + ", " + crate), "");
  EXPECT_EQ(ReadField(R"({"name": "Eye", "components": [{"type": "Camera"}]}, )" + crate),
            (folder.Path() / "scenes/Field.json").string() +
                ": objects[1]: Launcher.payload names template Scope, whose Spyglass needs a "
                "main camera, and the scene has none: give an active object the tag "
                "\"MainCamera\" and an enabled Camera");
}

TEST_F(MainCameraNeedTest, ADisabledOrInactiveCameraIsNoMainCamera) {
  const std::string scope = R"({"template": "Scope"})";
  // Tag and Camera are present in both scenes; the first switches off the component, the second
  // the whole object.
  EXPECT_NE(
      ReadField(R"({"tag": "MainCamera", "components": [{"type": "Camera", "enabled": false}]}, )" +
                scope),
      "");
  EXPECT_NE(
      ReadField(R"({"tag": "MainCamera", "active": false, "components": [{"type": "Camera"}]}, )" +
                scope),
      "");
}

}  // namespace
}  // namespace meteors::testing
