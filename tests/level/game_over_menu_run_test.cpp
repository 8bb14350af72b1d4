#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/meteors_process.h"
#include "platform/services/localization.h"
#include "platform/storage/settings_store.h"
#include "support/temp_dir.h"

namespace meteors {
namespace {

using nlohmann::json;

// The English menu's replay button on the default 540 x 960 screen, in script pixels (y
// down): the panel's top is 115 px down, the button 556 px below it and 92 px tall.
constexpr int kReplayX = 218;
constexpr int kReplayY = 717;
// A level nobody plays on seed 3 shows its game-over menu at about 12 s.
constexpr double kReplayTap = 14;
constexpr int kStoredBest = 50;

TEST(GameOverMenuRunTest, ReplayStartsAFreshLevelAndKeepsTheBestScore) {
  TempDir scratch;
  const auto data = scratch / "data";
  {
    SettingsStore store(data);
    store.SetString(Localization::kLanguageKey, Localization::kEnglish);
    store.SetInt("Highscore", kStoredBest);
  }
  const std::string input = (scratch / "input.jsonl").string();
  std::ofstream(input) << R"({"t": )" << kReplayTap << R"(, "touch": 0, "phase": "began", "x": )"
                       << kReplayX << R"(, "y": )" << kReplayY << "}\n"
                       << R"({"t": )" << kReplayTap + 0.05
                       << R"(, "touch": 0, "phase": "ended", "x": )" << kReplayX << R"(, "y": )"
                       << kReplayY << "}\n";
  const std::string trace = (scratch / "trace.jsonl").string();

  const MeteorsRun run =
      RunMeteors({"--headless", "--assets", METEORS_ASSETS_DIR, "--data-dir", data.string(),
                  "--scene", "Level", "--seed", "3", "--seconds", "18", "--input", input, "--trace",
                  trace, "--trace-every", "60", "--stats"});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  std::vector<std::string> scenes;
  double lastTimeScale = 0;
  std::ifstream file(trace);
  for (std::string line; std::getline(file, line);) {
    const json record = json::parse(line);
    if (record.value("event", "") == "scene") scenes.push_back(record["name"]);
    if (record.contains("frame")) lastTimeScale = record["timeScale"].get<double>();
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Level", "Level"}));
  EXPECT_EQ(lastTimeScale, 1) << "the new level runs";
  const json stats = json::parse(run.out);
  EXPECT_EQ(stats["score"].get<int>(), 0);
  EXPECT_EQ(stats["highScore"].get<int>(), kStoredBest);
  EXPECT_EQ(stats["wave"].get<int>(), 1) << "the new level starts from its first wave";
}

}  // namespace
}  // namespace meteors
