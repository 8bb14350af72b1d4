#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/meteors_process.h"
#include "e2e/tutorial_offer_taps.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace meteors {
namespace {

using nlohmann::json;

// The keys a first start prepares as the persistent managers of its first scene are created.
const std::vector<std::string> kFirstStartKeys{"Tutorial Check", "Stars",           "Highscore",
                                               "City Theme",     "Asteroid Meteor", "Current Theme",
                                               "Current Meteor"};

// How a new player comes to the tutorial, and what the trace shows stored from the
// tutorial's scene event to the level's.
struct WayInCase {
  const char* name;
  const char* firstScene;
  bool takesTheOffer;
  std::vector<std::string> scenes;
  std::vector<std::string> storedInTheTutorial;
};

class TutorialStoreRunTest : public ::testing::TestWithParam<WayInCase> {};

TEST_P(TutorialStoreRunTest, TheWholeTutorialIntoTheLevelStoresNothing) {
  const WayInCase& c = GetParam();
  TempDir scratch;
  const std::string trace = (scratch / "trace.jsonl").string();
  std::vector<std::string> arguments{"--headless", "--data-dir", (scratch / "data").string(),
                                     "--scene",    c.firstScene, "--autoplay",
                                     "--seed",     "5",          "--seconds",
                                     "60",         "--trace",    trace};
  if (c.takesTheOffer) {
    const std::string input = (scratch / "input.jsonl").string();
    std::ofstream(input) << kTakeTheTutorialOffer;
    arguments.insert(arguments.end(), {"--input", input});
  }
  const MeteorsRun run = RunMeteors(arguments);
  ASSERT_EQ(run.exitCode, 0) << run.err;

  std::vector<std::string> scenes;
  std::vector<std::string> stored;
  bool tutorialFramesBegun = false;
  std::ifstream file(trace);
  for (std::string line; std::getline(file, line);) {
    const json record = json::parse(line);
    const bool inTutorial = !scenes.empty() && scenes.back() == "Tutorial";
    if (record.value("event", "") == "scene") scenes.push_back(record["name"]);
    if (!inTutorial) continue;
    if (record.value("event", "") == "store") {
      stored.push_back(record["key"]);
      EXPECT_FALSE(tutorialFramesBegun) << "stored during the tutorial's play: " << line;
    }
    if (record.contains("frame")) tutorialFramesBegun = true;
  }
  EXPECT_EQ(scenes, c.scenes);
  EXPECT_TRUE(tutorialFramesBegun);
  EXPECT_EQ(stored, c.storedInTheTutorial);
}

// Opened first, the tutorial's own persistent managers are the first to be created, so the
// first start is prepared there, before the tutorial's first frame.
INSTANTIATE_TEST_SUITE_P(
    WaysIn, TutorialStoreRunTest,
    ::testing::Values(
        WayInCase{
            "TakingTheTitleScreensOffer", "MainMenu", true, {"MainMenu", "Tutorial", "Level"}, {}},
        WayInCase{"OpenedFirst", "Tutorial", false, {"Tutorial", "Level"}, kFirstStartKeys}),
    CaseName());

}  // namespace
}  // namespace meteors
