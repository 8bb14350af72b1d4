/*
 * Plays the title screen in a real headless process, with touches from a script file and results
 * read from the trace the run writes. The script taps play and then play on the tutorial offer,
 * and the trace must show the scenes and the stored flag in that order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/meteors_process.h"

namespace meteors {
namespace {

using nlohmann::json;

// Screen pixels of the 540 x 960 headless screen, y downwards: the title screen's play
// button, then the tutorial offer's play button.
constexpr const char* kPlayTwice =
    "{\"t\": 0.1, \"touch\": 0, \"phase\": \"began\", \"x\": 270, \"y\": 500}\n"
    "{\"t\": 0.15, \"touch\": 0, \"phase\": \"ended\", \"x\": 270, \"y\": 500}\n"
    "{\"t\": 0.5, \"touch\": 0, \"phase\": \"began\", \"x\": 270, \"y\": 652}\n"
    "{\"t\": 0.55, \"touch\": 0, \"phase\": \"ended\", \"x\": 270, \"y\": 652}\n";

// Takes the trace as one JSON record per line and keeps the events, leaving out log lines and
// records without an event. If the file cannot be opened the list is empty, which then fails the
// scene comparison.
std::vector<json> Events(const std::string& trace) {
  std::vector<json> events;
  std::ifstream file(trace);
  for (std::string line; std::getline(file, line);) {
    json record = json::parse(line);
    if (record.contains("event") && record["event"] != "log") events.push_back(record);
  }
  return events;
}

TEST(TitleScreenRunTest, APlayerOnAFreshInstallTapsPlayTwiceAndReachesTheLevel) {
  // A new directory holds the data as well, so the store starts without the tutorial flag, as on a
  // fresh install.
  TempDir scratch;
  const std::string script = (scratch / "input.jsonl").string();
  // The temporary stream is closed at the end of this statement, so the script is completely
  // written before the process starts.
  std::ofstream(script) << kPlayTwice;
  const std::string trace = (scratch / "trace.jsonl").string();

  // The last touch ends at 0.55, so 1.5 seconds leave time for the level to load.
  const MeteorsRun run = RunMeteors({"--headless", "--data-dir", (scratch / "data").string(),
                                     "--scene", "MainMenu", "--seconds", "1.5", "--input", script,
                                     "--trace", trace, "--trace-every", "1000"});

  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<json> scenes;
  bool offerRemembered = false;
  for (const json& event : Events(trace)) {
    if (event["event"] == "scene") scenes.push_back(event["name"]);
    if (event["event"] == "store" && event["key"] == "Tutorial Check" && event["value"] == 1) {
      // Events are read in trace order. With one scene seen so far the flag was stored before the
      // level came up; had it been stored later, the count would be 2 and this false.
      offerRemembered = scenes.size() == 1;  // while the title screen showed
    }
  }
  EXPECT_EQ(scenes, (std::vector<json>{"MainMenu", "Level"}));
  EXPECT_TRUE(offerRemembered) << "the first tap offered the tutorial and stored the check";
}

}  // namespace
}  // namespace meteors
