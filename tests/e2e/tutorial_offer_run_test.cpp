/*
 * Plays a first start on an empty data folder: scripted taps take the tutorial's offer on the
 * title screen and then close the first panel. The trace is read line by line, with scene events
 * giving the path taken and frame records giving the panel and the time scale. The final frame
 * must show scenario 1 with time running again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/meteors_process.h"
#include "e2e/tutorial_offer_taps.h"

namespace meteors {
namespace {

using nlohmann::json;

// The first scenario's panel's action button, once the offer is taken.
constexpr const char* kCloseTheFirstPanel =
    "{\"t\": 2.0, \"touch\": 0, \"phase\": \"began\", \"x\": 270, \"y\": 810}\n"
    "{\"t\": 2.05, \"touch\": 0, \"phase\": \"ended\", \"x\": 270, \"y\": 810}\n";

TEST(TutorialOfferRunTest, AFirstStartTakesTheOfferIntoTheFirstScenario) {
  TempDir scratch;
  const std::string script = (scratch / "input.jsonl").string();
  // The offer's taps end at 0.55 seconds and the panel's begins at 2.0, so the joined script stays
  // in time order.
  std::ofstream(script) << kTakeTheTutorialOffer << kCloseTheFirstPanel;
  const std::string trace = (scratch / "trace.jsonl").string();

  const MeteorsRun run =
      RunMeteors({"--headless", "--data-dir", (scratch / "data").string(), "--scene", "MainMenu",
                  "--seconds", "2.5", "--input", script, "--trace", trace});

  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<json> scenes;
  bool panelShown = false;
  json last;
  std::ifstream file(trace);
  for (std::string line; std::getline(file, line);) {
    const json record = json::parse(line);
    if (record.contains("event")) {
      if (record["event"] == "scene") scenes.push_back(record["name"]);
      continue;
    }
    if (record["scene"] == "Tutorial" && record["panel"] == true) {
      // Overwritten by each tutorial frame with a panel, so the result is that of the last such
      // frame.
      panelShown = record["tutorialScenario"] == 1 && record["timeScale"] == 0;
    }
    // Event records have already been skipped, so this ends as the last frame.
    last = record;
  }
  EXPECT_EQ(scenes, (std::vector<json>{"MainMenu", "Tutorial"}));
  EXPECT_TRUE(panelShown) << "the first scenario's panel stopped time";
  EXPECT_EQ(last["tutorialScenario"], 1);
  EXPECT_EQ(last["panel"], false) << "the action button closed it";
  EXPECT_EQ(last["timeScale"], 1);
}

}  // namespace
}  // namespace meteors
