/*
 * Checks that a number in a data file either loads or stops the read with one line giving the
 * file, the place and the value. A case's JSON goes into a scratch assets folder, an AssetLibrary
 * reads it, and the text of the DataError is compared whole with the expected line. Template cases
 * fail in GetTemplate, project settings while the library is being built. The last test walks the
 * game's real data instead and asks that the numeric fields of the types named there declare a
 * range.
 */
#include "platform/data/field_codec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/asset_folder.h"
#include "platform/assets/asset_library.h"
#include "platform/data/data_error.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/scene/type_info.h"
#include "support/case_name.h"

namespace meteors::testing {

// One shot of a volley, aimed up to a right angle either way.
struct Shot {
  float angle = 0;
  static void Describe(RecordBuilder<Shot>& record) {
    record.Field<&Shot::angle>("angle").Within(-90, 90);
  }
};

// A number field of each kind, bounded, and one held only by its type's limits.
struct Catapult : Component {
  float reach = 1;
  float spin = 0;
  int stones = 1;
  Vec2 aim;
  std::vector<float> weights;
  std::vector<Shot> volley;
  // Within bounds the field named just before it, so spin has no range and is held by the limits
  // of a float. On aim and weights the bounds apply to each component or entry. volley needs none
  // here because Shot declares its own.
  static void Describe(TypeBuilder<Catapult>& type) {
    type.Field<&Catapult::reach>("reach")
        .Within(0.1, 100)
        .Field<&Catapult::spin>("spin")
        .Field<&Catapult::stones>("stones")
        .Within(0, 20)
        .Field<&Catapult::aim>("aim")
        .Within(-10, 10)
        .Field<&Catapult::weights>("weights")
        .Within(0, 5)
        .Field<&Catapult::volley>("volley");
  }
};

namespace {

// Registers Catapult at start-up, so that the templates below can name it as a type.
const TypeRegistration<Catapult> catapultRegistration;

struct NumberCase {
  const char* name;
  // The template's text after {"name": "Siege",
  std::string object;
  // After "templates/Siege.json: ", or "" when the template loads.
  std::string message;
};

class NumberFieldTest : public ::testing::TestWithParam<NumberCase> {
 protected:
  // Gives the error text, or an empty string when the template loads. The object text must come
  // without its closing brace, which is added here. Exceptions other than DataError pass through
  // and fail the test.
  std::string Read(const std::string& object) {
    folder.Write("templates/Siege.json", R"({"name": "Siege", )" + object + "}");
    try {
      AssetLibrary(folder.Path()).GetTemplate("Siege");
    } catch (const DataError& error) {
      return error.what();
    }
    return {};
  }

  AssetFolder folder;
};

// Makes the Catapult the first component, which is why the expected places begin with
// components[0].
std::string WithCatapult(const std::string& fields) {
  return R"("components": [{"type": "Catapult", )" + fields + "}]";
}

TEST_P(NumberFieldTest, LoadsOrStopsWithOneLineNamingTheFileAndTheNumbersPlace) {
  const std::string error = Read(GetParam().object);
  if (GetParam().message.empty()) {
    EXPECT_EQ(error, "");
  } else {
    // Compares the whole text, so a second line or a further complaint would fail the case too.
    EXPECT_EQ(error, (folder.Path() / "templates/Siege.json").string() + ": " + GetParam().message);
  }
}

// Begins with the colon that follows a place, so a case puts its field path directly in front.
constexpr const char* kPastFloat =
    ": expected a number within the range of a float (-3.4e38 to 3.4e38), got ";

// The messages show the order of the checks: 3e39 for reach is past both its range and a float,
// and the float line wins. 1e400 does not fit a double, so the parse stops at column 63, where the
// number starts: 18 characters for the name, 36 that open the component and 8 for the key come
// before it. 1e10 is read as a real number and so reported as 10000000000.0. Bounds are inclusive:
// reach loads at 0.1 and at 100.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NumberFieldTest,
    ::testing::Values(
        NumberCase{"FloatPastAFloat", WithCatapult(R"("spin": 1e39)"),
                   std::string("components[0].spin") + kPastFloat + "the number 1e+39"},
        NumberCase{"FloatFarBelowAFloat", WithCatapult(R"("spin": -1e308)"),
                   std::string("components[0].spin") + kPastFloat + "the number -1e+308"},
        NumberCase{"FloatPastADouble", WithCatapult(R"("spin": 1e400)"),
                   "line 1, column 63: the number 1e400 is past the range of a double"},
        NumberCase{"FloatAtAFloatsLimit", WithCatapult(R"("spin": -3.4028234663852886e38)"), ""},
        NumberCase{"FloatDenormal", WithCatapult(R"("spin": 1e-320)"), ""},
        NumberCase{"FloatNegativeZero", WithCatapult(R"("spin": -0)"), ""},
        NumberCase{"FloatAboveItsRange", WithCatapult(R"("reach": 100.5)"),
                   "components[0].reach: Catapult needs its field 'reach' from 0.1 to 100, got "
                   "100.5"},
        NumberCase{"FloatBelowItsRange", WithCatapult(R"("reach": 0.09999)"),
                   "components[0].reach: Catapult needs its field 'reach' from 0.1 to 100, got "
                   "0.09999"},
        NumberCase{"FloatAtItsLowerBound", WithCatapult(R"("reach": 0.1)"), ""},
        NumberCase{"FloatAtItsUpperBound", WithCatapult(R"("reach": 100)"), ""},
        NumberCase{"BoundedFloatPastAFloat", WithCatapult(R"("reach": 3e39)"),
                   std::string("components[0].reach") + kPastFloat + "the number 3e+39"},
        NumberCase{"IntPastAnInt", WithCatapult(R"("stones": 1e10)"),
                   "components[0].stones: expected an integer from -2147483648 to 2147483647, "
                   "got the number 10000000000.0"},
        NumberCase{"IntOnePastAnInt", WithCatapult(R"("stones": 2147483648)"),
                   "components[0].stones: expected an integer from -2147483648 to 2147483647, "
                   "got the number 2147483648"},
        NumberCase{"IntGivenAFraction", WithCatapult(R"("stones": 2.5)"),
                   "components[0].stones: expected an integer, got the number 2.5"},
        NumberCase{"IntAboveItsRange", WithCatapult(R"("stones": 21)"),
                   "components[0].stones: Catapult needs its field 'stones' from 0 to 20, got 21"},
        NumberCase{"IntAtItsBounds", WithCatapult(R"("stones": 0)"), ""},
        NumberCase{"VectorComponentAboveItsRange", WithCatapult(R"("aim": [-10, 10.5])"),
                   "components[0].aim[1]: Catapult needs its field 'aim' from -10 to 10, got "
                   "10.5"},
        NumberCase{"VectorComponentPastAFloat", WithCatapult(R"("aim": [1e39, 0])"),
                   std::string("components[0].aim[0]") + kPastFloat + "the number 1e+39"},
        NumberCase{"ListEntryBelowItsRange", WithCatapult(R"("weights": [5, 0, -1])"),
                   "components[0].weights[2]: Catapult needs its field 'weights' from 0 to 5, "
                   "got -1"},
        NumberCase{"RecordFieldInAListAboveItsRange",
                   WithCatapult(R"("volley": [{"angle": -90}, {"angle": 90.01}])"),
                   "components[0].volley[1].angle: Shot needs its field 'angle' from -90 to 90, "
                   "got 90.01"},
        NumberCase{"ObjectPositionPastTheWorld", R"("position": [0, 10001])",
                   "position[1]: an object needs its position from -10000 to 10000, got 10001"},
        NumberCase{"ObjectScalePastAFloat", R"("scale": [1, -1e39])",
                   std::string("scale[1]") + kPastFloat + "the number -1e+39"},
        NumberCase{"ObjectRotationAtItsBound", R"("rotation": -1e6)", ""}),
    CaseName());

struct ProjectCase {
  const char* name;
  const char* key;
  nlohmann::json value;
  // After "project.json: ".
  std::string message;
};

class ProjectNumberTest : public ::testing::TestWithParam<ProjectCase> {};

TEST_P(ProjectNumberTest, StopsWithOneLineNamingTheSetting) {
  AssetFolder folder;
  const ProjectCase& c = GetParam();
  folder.EditProject([&](nlohmann::json& project) {
    // Gravity sits under physics and the other keys under time. The std::string makes this a
    // comparison of text; two char pointers would be compared by address.
    project[c.key == std::string("gravity") ? "physics" : "time"][c.key] = c.value;
  });
  std::string error;
  try {
    // Building the library already reads project.json, so no template or scene is asked for.
    AssetLibrary library(folder.Path());
  } catch (const DataError& thrown) {
    error = thrown.what();
  }
  EXPECT_EQ(error, (folder.Path() / "project.json").string() + ": " + c.message);
}

// A gravity of -1e39 is also outside -1000 to 1000 but gives the float line, so that check comes
// first there. A physicsStep of 1e308 gives its range line instead.
INSTANTIATE_TEST_SUITE_P(
    Settings, ProjectNumberTest,
    ::testing::Values(
        ProjectCase{"PhysicsStepOfNoTime", "physicsStep", 0,
                    "time.physicsStep: the time settings need their physicsStep from 0.001 to "
                    "0.1, got 0"},
        ProjectCase{"PhysicsStepPastADouble", "physicsStep", 1e308,
                    "time.physicsStep: the time settings need their physicsStep from 0.001 to "
                    "0.1, got 1e+308"},
        ProjectCase{"FrameTimeLongerThanASecond", "maximumFrameTime", 2,
                    "time.maximumFrameTime: the time settings need their maximumFrameTime from "
                    "0.001 to 1, got 2"},
        ProjectCase{"GravityPastAFloat", "gravity", nlohmann::json::array({0, -1e39}),
                    std::string("physics.gravity[1]") + kPastFloat + "the number -1e+39"},
        ProjectCase{"GravityTooStrong", "gravity", nlohmann::json::array({1001, 0}),
                    "physics.gravity[0]: the physics settings need their gravity from -1000 to "
                    "1000, got 1001"}),
    CaseName());

// The types the game's data names, at any depth of any of its files.
void CollectTypeNames(const nlohmann::json& node, std::set<std::string>& names) {
  if (node.is_object()) {
    // The contains test comes first because reading a missing key of a const object is undefined.
    // A string that names no registered type does no harm, as the names serve just to filter the
    // registry.
    if (node.contains("type") && node["type"].is_string()) names.insert(node["type"]);
    for (const auto& [key, value] : node.items()) CollectTypeNames(value, names);
  } else if (node.is_array()) {
    for (const nlohmann::json& entry : node) CollectTypeNames(entry, names);
  }
}

TEST(NumberRangeTest, EveryNumberFieldOfTheTypesTheGamesDataNamesDeclaresItsRange) {
  std::set<std::string> named;
  // The staged assets folder links to the source's folders.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           METEORS_ASSETS_DIR, std::filesystem::directory_options::follow_directory_symlink)) {
    if (entry.path().extension() != ".json") continue;
    CollectTypeNames(nlohmann::json::parse(std::ifstream(entry.path())), named);
  }
  // Guards against an empty walk: without names the loop below would skip the whole registry and
  // the test would pass having checked nothing.
  ASSERT_TRUE(named.contains("Rigidbody2D") && named.contains("MeteorsManager"));
  std::vector<std::string> unbounded;
  for (const TypeInfo* type : TypeRegistry::All()) {
    // The registry holds this test's types as well; Catapult.spin has no range and would be listed
    // without this filter.
    if (!named.contains(type->name)) continue;
    for (const FieldInfo& field : type->fields) {
      // Offenders are gathered as Type.field, so that one failure shows the full list.
      if (field.numeric && !field.range) unbounded.push_back(type->name + "." + field.name);
    }
  }
  EXPECT_EQ(unbounded, std::vector<std::string>{});
}

}  // namespace
}  // namespace meteors::testing
