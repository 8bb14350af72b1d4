/*
 * Runs the program headless on a small scene of its own and checks what comes out: the JSON lines
 * of the trace file and the single stats line on standard output. Each test goes through Run(),
 * which puts the fixture's assets and data folders in front of the test's arguments;
 * ReadJsonLines() then reads the trace and Stats() the printed line. The scene's numbers are also
 * the expected values, so both change together.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/assets_folder.h"
#include "e2e/meteors_process.h"

namespace meteors {
namespace {

using nlohmann::json;

// Scenery has no tag and is expected to be missing from the trace, yet it counts as created: two
// objects listed, three in objectsCreated.
constexpr const char* kTinyScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
   "components": [{"type": "Camera", "orthographicSize": 6}]},
  {"name": "Rock", "tag": "NormalMeteor", "layer": "Meteors", "position": [1.5, 3],
   "rotation": 45, "scale": [2, 2, 0]},
  {"name": "Scenery"}
]})";

// A line that is no JSON makes parse throw and fails the test; a file that cannot be opened gives
// an empty vector.
std::vector<json> ReadJsonLines(const std::filesystem::path& path) {
  std::vector<json> lines;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) lines.push_back(json::parse(line));
  return lines;
}

class HeadlessRunTest : public ::testing::Test {
 protected:
  HeadlessRunTest() { assets_.AddScene("Tiny", kTinyScene); }

  // The store lies in the fixture's scratch folder, so a test starts with none, while two runs
  // within one test would share it.
  MeteorsRun Run(std::vector<std::string> arguments) {
    std::vector<std::string> all{"--headless", "--assets", assets_.Path(), "--data-dir",
                                 (scratch_ / "data").string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return RunMeteors(all);
  }

  json Stats(const MeteorsRun& run) {
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line: " << run.out;
    return json::parse(run.out);
  }

  std::string TracePath() const { return (scratch_ / "t.jsonl").string(); }

  AssetsFolder assets_;
  TempDir scratch_;
};

TEST_F(HeadlessRunTest, TraceAndStatsHaveTheContractShape) {
  const MeteorsRun run =
      Run({"--scene", "Tiny", "--frames", "12", "--seed", "7", "--trace", TracePath(), "--stats"});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const std::vector<json> lines = ReadJsonLines(TracePath());
  // One scene event and 12 frame records, which makes the index of a record equal to its frame
  // number below.
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0], json({{"event", "scene"}, {"name", "Tiny"}}));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const json& record = lines[i];
    EXPECT_EQ(record["frame"], i);
    // Frame i stands i steps of 1/60 s in, so frame 12 is at 0.2 s; at time scale 1 the level's
    // time runs along with it.
    EXPECT_NEAR(record["time"].get<double>(), i / 60.0, 1e-9);
    EXPECT_NEAR(record["levelTime"].get<double>(), i / 60.0, 1e-9);
    EXPECT_EQ(record["timeScale"], 1);
    EXPECT_EQ(record["scene"], "Tiny");
    EXPECT_EQ(record["screen"], json::array({540, 960}));
    EXPECT_EQ(record["camera"], json({{"x", 0}, {"y", 1}, {"size", 6}}));
    ASSERT_EQ(record["objects"].size(), 2u) << record.dump();
  }
  const json& rock = lines[1]["objects"][1];
  // The id is taken from the record itself, so its value is free; all else is compared as one
  // object, and an extra or missing key fails too.
  EXPECT_EQ(rock, json({{"id", rock["id"]},
                        {"name", "Rock"},
                        {"tag", "NormalMeteor"},
                        {"layer", "Meteors"},
                        {"active", true},
                        {"x", 1.5},
                        {"y", 3},
                        {"rot", 45},
                        {"scale", 2},
                        {"sprite", ""},
                        {"alpha", 1}}));

  const json stats = Stats(run);
  for (const char* key :
       {"frames", "gameSeconds", "wallMs", "frameMsMedian", "frameMsP99", "frameMsMax", "peakRssKb",
        "objectsCreated", "score", "highScore", "wave", "stars", "levelStars", "scene", "seed"}) {
    EXPECT_TRUE(stats.contains(key)) << key << " in " << run.out;
  }
  EXPECT_EQ(stats["frames"], 12);
  EXPECT_NEAR(stats["gameSeconds"].get<double>(), 12 / 60.0, 1e-9);
  EXPECT_EQ(stats["objectsCreated"], 3);
  EXPECT_EQ(stats["scene"], "Tiny");
  EXPECT_EQ(stats["seed"], 7);
  EXPECT_GT(stats["peakRssKb"].get<long>(), 0);
  // Wall-clock times differ from run to run, so only their order is checked.
  EXPECT_LE(stats["frameMsMedian"].get<double>(), stats["frameMsP99"].get<double>());
  EXPECT_LE(stats["frameMsP99"].get<double>(), stats["frameMsMax"].get<double>());
}

TEST_F(HeadlessRunTest, SecondsAndTraceEveryLimitTheRecords) {
  const MeteorsRun run = Run({"--scene", "Tiny", "--seconds", "1", "--trace", TracePath(),
                              "--trace-every", "25", "--stats"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Stats(run)["frames"], 60);
  std::vector<json> frames;
  for (const json& line : ReadJsonLines(TracePath())) {
    if (line.contains("frame")) frames.push_back(line["frame"]);
  }
  // Only multiples of 25 up to 60 are written: 75 lies past the end, and the last frame gets no
  // record of its own.
  EXPECT_EQ(frames, (std::vector<json>{25, 50}));
}

TEST_F(HeadlessRunTest, StatsAndTraceReadTheSharedIntegerVariables) {
  // Four different numbers, so that a figure read from the wrong variable shows.
  assets_.Write("data/CurrentScore.json", R"({"type": "IntegerVariable", "integerValue": 120})");
  assets_.Write("data/HighScore.json", R"({"type": "IntegerVariable", "integerValue": 900})");
  assets_.Write("data/CurrentWave.json", R"({"type": "IntegerVariable", "integerValue": 3})");
  assets_.Write("data/TotalStars.json", R"({"type": "IntegerVariable", "integerValue": 41})");
  const MeteorsRun run =
      Run({"--scene", "Tiny", "--frames", "1", "--stats", "--trace", TracePath()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json stats = Stats(run);
  EXPECT_EQ(stats["score"], 120);
  EXPECT_EQ(stats["highScore"], 900);
  EXPECT_EQ(stats["wave"], 3);
  EXPECT_EQ(stats["stars"], 41);
  // A scene without stars to collect.
  EXPECT_EQ(stats["levelStars"], 0);
  const json record = ReadJsonLines(TracePath()).back();
  EXPECT_EQ(record["score"], 120);
  EXPECT_EQ(record["wave"], 3);
  EXPECT_EQ(record["totalStars"], 41);
  EXPECT_EQ(record["levelStars"], 0);
}

TEST_F(HeadlessRunTest, WithoutStatsNothingIsPrinted) {
  const MeteorsRun run = Run({"--scene", "Tiny", "--frames", "3"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.out.empty()) << run.out;
}

}  // namespace
}  // namespace meteors
