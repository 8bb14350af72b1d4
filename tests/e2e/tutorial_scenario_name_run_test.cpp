/*
 * Puts one unknown scenario name into a copy of the assets, starts the game on that copy and
 * expects exit code 1 with a single error line. The function in each case both edits the JSON and
 * returns the path of the edited field, so the expected message always names the place that was
 * really changed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/copied_assets.h"
#include "e2e/meteors_process.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using nlohmann::json;

// Looks the entry up by name so that the expected path follows when entries are added or moved.
// Entries without a name count as having an empty one. When nothing matches, the test is marked
// failed but goes on with index 0.
std::size_t IndexOfNamed(const json& list, const std::string& name) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].value("name", "") == name) return i;
  }
  ADD_FAILURE() << "no " << name;
  return 0;
}

struct MisnamedCase {
  const char* name;
  // The file changed, relative to the assets folder.
  const char* file;
  // Puts the wrong name in that file's data; returns the path of the field inside it.
  std::function<std::string(json& data, const std::string& wrong)> misname;
  const char* wrong;
  // What follows the name in the message.
  const char* hint;
};

// Changes the second scenario of the list. With the manager at index 4 the path is
// objects[4].components[0].tutorialScenarios[1].name.
std::string InTheRunnersList(json& scene, const std::string& wrong) {
  const std::size_t manager = IndexOfNamed(scene["objects"], "Tutorial Manager");
  scene["objects"][manager]["components"][0]["tutorialScenarios"][1]["name"] = wrong;
  return "objects[" + std::to_string(manager) + "].components[0].tutorialScenarios[1].name";
}

std::string OnAMeteor(json& scenario, const std::string& wrong) {
  const std::size_t meteor = IndexOfNamed(scenario["children"], "Upper Meteor");
  scenario["children"][meteor]["components"][1]["tutorialScenarioName"] = wrong;
  return "children[" + std::to_string(meteor) + "].components[1].tutorialScenarioName";
}

class TutorialScenarioNameRunTest : public ::testing::TestWithParam<MisnamedCase> {};

TEST_P(TutorialScenarioNameRunTest, AnUnknownScenarioNameStopsTheLoadNamingFilePlaceAndFix) {
  const MisnamedCase& misnamed = GetParam();
  CopiedAssets assets;
  json data = assets.Read(misnamed.file);
  // Edits data in place, so it has to run before the file is written back.
  const std::string place = misnamed.misname(data, misnamed.wrong);
  assets.Write(misnamed.file, data);
  TempDir dataDir;
  const MeteorsRun run =
      RunMeteors({"--headless", "--assets", assets.Path(), "--data-dir", dataDir.Path().string(),
                  "--scene", "Tutorial", "--frames", "5"});
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  const std::string file = (std::filesystem::path(assets.Path()) / misnamed.file).string();
  EXPECT_EQ(run.ErrLines()[0], file + ": " + place + ": unknown scenario name '" + misnamed.wrong +
                                   "'; " + misnamed.hint);
}

// The first two names are near misses, one by a missing letter and one by case alone, and get a
// suggestion. The third resembles no known name, so the whole list is expected, in this order.
INSTANTIATE_TEST_SUITE_P(
    Places, TutorialScenarioNameRunTest,
    ::testing::Values(MisnamedCase{"MisspeltInTheRunnersList", "scenes/Tutorial.json",
                                   InTheRunnersList, "Meteor Size", "did you mean 'Meteor Sizes'?"},
                      MisnamedCase{"MisspeltOnAMeteor", "templates/TutorialBasicControls.json",
                                   OnAMeteor, "basic controls", "did you mean 'Basic Controls'?"},
                      MisnamedCase{"NothingLikeAnyName", "templates/TutorialBasicControls.json",
                                   OnAMeteor, "Bonus Round",
                                   "expected one of Basic Controls, Meteor Sizes, Solid Meteors, "
                                   "Meteor Types, Collectables, Ready"}),
    CaseName());

}  // namespace
}  // namespace meteors
