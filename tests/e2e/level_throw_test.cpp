#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "e2e/assets_folder.h"
#include "e2e/meteors_process.h"
#include "support/temp_dir.h"

namespace meteors {
namespace {

// Two medium meteors standing still, one above the other, on the level's own templates;
// the camera shows 16 units of height on the 540x960 headless screen, 60 pixels a unit,
// so the upper meteor is at pixel (270, 300) counted from the top.
constexpr const char* kThrowScene = R"({"objects": [
  {"template": "PersistentManagers"},
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 8}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}],
   "children": [{"name": "Score", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
  {"name": "Score Manager",
   "components": [{"type": "ScoreManager", "currentScore": "CurrentScore",
                   "highScoreValue": "HighScore", "levelScoreText": "Canvas/Score"}]},
  {"template": "NormalMeteor", "name": "Thrown", "position": [0, 3],
   "components": [{"type": "MeteorData", "meteorLevel": "Medium", "meteorSpeed": 0,
                   "forceInitialize": true}]},
  {"template": "NormalMeteor", "name": "Struck", "position": [0, -3],
   "components": [{"type": "MeteorData", "meteorLevel": "Medium", "meteorSpeed": 0,
                   "forceInitialize": true}]}
]})";

// Each meteor scores 10 per size level above nothing: a medium one 20.
constexpr int kMediumScore = 20;

// Touch down on the upper meteor, swipe 120 pixels towards the lower one, lift.
constexpr const char* kThrowScript =
    "{\"t\": 0.25, \"touch\": 0, \"phase\": \"began\", \"x\": 270, \"y\": 300}\n"
    "{\"t\": 0.28, \"touch\": 0, \"phase\": \"moved\", \"x\": 270, \"y\": 340}\n"
    "{\"t\": 0.30, \"touch\": 0, \"phase\": \"moved\", \"x\": 270, \"y\": 380}\n"
    "{\"t\": 0.34, \"touch\": 0, \"phase\": \"ended\", \"x\": 270, \"y\": 420}\n";

struct Sighting {
  long frame = 0;
  double y = 0;
  std::string layer;
};

class LevelThrowTest : public ::testing::Test {
 protected:
  LevelThrowTest() {
    for (const char* folder : {"templates", "sprites", "sounds", "data"}) {
      std::filesystem::copy(std::filesystem::path(METEORS_ASSETS_DIR) / folder,
                            std::filesystem::path(assets_.Path()) / folder,
                            std::filesystem::copy_options::recursive);
    }
    assets_.AddScene("Throw", kThrowScene);
    std::ofstream(scratch_ / "throw.jsonl") << kThrowScript;
  }

  MeteorsRun Run() {
    return RunMeteors({"--headless", "--assets", assets_.Path(), "--data-dir",
                       (scratch_ / "data").string(), "--scene", "Throw", "--frames", "60",
                       "--input", (scratch_ / "throw.jsonl").string(), "--trace",
                       (scratch_ / "trace.jsonl").string(), "--stats"});
  }

  // Every frame in which the named meteor was in play.
  std::vector<Sighting> SightingsOf(const std::string& name) const {
    std::vector<Sighting> sightings;
    std::ifstream file(scratch_ / "trace.jsonl");
    for (std::string text; std::getline(file, text);) {
      const nlohmann::json line = nlohmann::json::parse(text);
      if (line.contains("event")) continue;
      for (const nlohmann::json& object : line["objects"]) {
        if (object["name"] != name) continue;
        sightings.push_back({line["frame"].get<long>(), object["y"].get<double>(),
                             object["layer"].get<std::string>()});
      }
    }
    return sightings;
  }

  std::vector<int> StoredHighscores() const {
    std::vector<int> values;
    std::ifstream file(scratch_ / "trace.jsonl");
    for (std::string text; std::getline(file, text);) {
      const nlohmann::json line = nlohmann::json::parse(text);
      if (line.value("event", "") == "store" && line["key"] == "Highscore") {
        values.push_back(line["value"].get<int>());
      }
    }
    return values;
  }

  AssetsFolder assets_;
  TempDir scratch_;
};

TEST_F(LevelThrowTest, AMeteorThrownAtAnotherOfItsSizeBreaksBothAndScoresBoth) {
  const MeteorsRun run = Run();

  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<Sighting> thrown = SightingsOf("Thrown");
  const std::vector<Sighting> struck = SightingsOf("Struck");
  ASSERT_FALSE(thrown.empty());
  ASSERT_FALSE(struck.empty());
  // Held still until the finger lifts, then flying on the thrown layer.
  EXPECT_NEAR(thrown.front().y, 3, 1e-3);
  EXPECT_EQ(thrown.front().layer, "Meteors");
  EXPECT_EQ(thrown.back().layer, "Thrown_Meteor");
  EXPECT_LT(thrown.back().y, 3);
  EXPECT_NEAR(struck.back().y, -3, 1e-3);
  // Both go in the same contact, well before the run ends.
  EXPECT_EQ(thrown.back().frame, struck.back().frame);
  EXPECT_LT(struck.back().frame, 40);

  const nlohmann::json stats = nlohmann::json::parse(run.out);
  EXPECT_EQ(stats["score"].get<int>(), 2 * kMediumScore);
  // The first start stores 0; then each break raises the best at once.
  EXPECT_EQ(StoredHighscores(), (std::vector<int>{0, kMediumScore, 2 * kMediumScore}));
}

TEST_F(LevelThrowTest, WithoutTheThrowBothMeteorsStayAndNothingScores) {
  std::ofstream(scratch_ / "throw.jsonl", std::ios::trunc) << "";

  const MeteorsRun run = Run();

  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(SightingsOf("Thrown").back().frame, 60);
  EXPECT_EQ(SightingsOf("Struck").back().frame, 60);
  EXPECT_EQ(nlohmann::json::parse(run.out)["score"].get<int>(), 0);
}

}  // namespace
}  // namespace meteors
