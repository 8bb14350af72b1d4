/*
 * Lets the bot play from the Tutorial scene once per locale and checks in the trace which panels
 * appeared, which scenes were entered and that the level was scored in. It then repeats the run
 * once for each panel and stops shortly after that panel opens, to take a screenshot. The frame
 * numbers come from the first run, so they only fit the others while the seed, the shared
 * arguments and an unused data directory stay the same.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "e2e/meteors_process.h"
#include "e2e/png_size.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using nlohmann::json;

struct LanguageCase {
  const char* name;
  // The system locale of a first start, which picks the language.
  const char* locale;
};

// The bot through the whole tutorial and on into the level, as a new player in each
// language; the same seeded run again up to every panel, for its screenshot.
class TutorialAutoplayRunTest : public ::testing::TestWithParam<LanguageCase> {
 protected:
  // The locale is passed through the environment and not as an argument, so it has to be set
  // before Run and must not stay set for later tests in this process.
  void SetUp() override { setenv("LC_ALL", GetParam().locale, 1); }
  void TearDown() override { unsetenv("LC_ALL"); }

  MeteorsRun Run(const std::string& dataDir, std::vector<std::string> more) {
    std::vector<std::string> arguments{"--headless", "--data-dir", dataDir,  "--scene",
                                       "Tutorial",   "--autoplay", "--seed", "5"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return RunMeteors(arguments);
  }
};

TEST_P(TutorialAutoplayRunTest, PlaysEveryScenarioFailsTheSecondOnceAndGoesOnIntoTheLevel) {
  TempDir scratch;
  const std::string trace = (scratch / "trace.jsonl").string();
  const MeteorsRun run = Run((scratch / "data").string(), {"--seconds", "75", "--trace", trace});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  // Each panel as it first shows: the scenario's order and the frame.
  std::vector<std::pair<int, long>> panels;
  std::vector<json> scenes;
  // Whether the preceding frame had a panel. Only the change from false to true is recorded, so a
  // panel that stays up for 200 frames counts once.
  bool panelBefore = false;
  bool playedInTheLevel = false;
  std::ifstream file(trace);
  for (std::string line; std::getline(file, line);) {
    const json record = json::parse(line);
    if (record.contains("event")) {
      if (record["event"] == "scene") scenes.push_back(record["name"]);
      // Event records are not frames, so they must not reach the panel and score reads below.
      continue;
    }
    const bool panel = record["panel"];
    if (panel && !panelBefore) panels.emplace_back(record["tutorialScenario"], record["frame"]);
    panelBefore = panel;
    if (record["scene"] == "Level" && record["score"] > 0) playedInTheLevel = true;
  }
  std::vector<int> orders;
  for (const auto& [order, frame] : panels) orders.push_back(order);
  EXPECT_EQ(orders, (std::vector<int>{1, 2, 2, 3, 4, 5, 6})) << "the second scenario twice";
  EXPECT_EQ(scenes, (std::vector<json>{"Tutorial", "Level"}));
  EXPECT_TRUE(playedInTheLevel);

  for (std::size_t i = 0; i < panels.size(); ++i) {
    TempDir again;
    const std::string png = (again / "panel.png").string();
    // Half a minute of play need not be repeated in full: a panel first seen at frame 400 gives a
    // run of 430 frames, with the panel up for the last 30.
    const long frames = panels[i].second + 30;
    const MeteorsRun shot =
        Run((again / "data").string(), {"--frames", std::to_string(frames), "--screenshot", png});
    ASSERT_EQ(shot.exitCode, 0) << shot.err;
    const std::optional<PngSize> size = ReadPngSize(png);
    ASSERT_TRUE(size) << "panel " << i;
    EXPECT_EQ(size->width, 540u);
    EXPECT_EQ(size->height, 960u);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialAutoplayRunTest,
                         ::testing::Values(LanguageCase{"English", "en_GB.UTF-8"},
                                           LanguageCase{"Arabic", "ar_EG.UTF-8"}),
                         CaseName());

}  // namespace
}  // namespace meteors
