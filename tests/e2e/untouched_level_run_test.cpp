#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/meteors_process.h"
#include "platform/storage/settings_store.h"
#include "support/temp_dir.h"

namespace meteors {
namespace {

using nlohmann::json;

struct SizeLevel {
  double scale;
  int points;
};
// 10 points a size level, from the small one up.
constexpr std::array<SizeLevel, 3> kSizeLevels{{{0.18, 10}, {0.25, 20}, {0.32, 30}}};

int PointsOfScale(double scale) {
  for (const SizeLevel& level : kSizeLevels) {
    if (std::abs(scale - level.scale) < 0.005) return level.points;
  }
  ADD_FAILURE() << "no meteor is of scale " << scale;
  return 0;
}

bool IsMeteor(const json& object) {
  const std::string tag = object["tag"];
  return tag == "NormalMeteor" || tag == "RicochetMeteor" || tag == "ExplosionMeteor" ||
         tag == "TeleportationMeteor";
}

// A first start straight into a level that nobody plays: the meteors that land end it, and
// they are its score.
TEST(UntouchedLevelRunTest, EndsWithThePointsOfTheMeteorsThatLandedStoredAsTheBest) {
  TempDir scratch;
  const auto data = scratch / "data";
  const std::string trace = (scratch / "trace.jsonl").string();
  const MeteorsRun run =
      RunMeteors({"--headless", "--data-dir", data.string(), "--scene", "Level", "--seed", "3",
                  "--seconds", "20", "--stats", "--trace", trace});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  // Each meteor in play as the last frame saw it, by id; one that is gone has landed.
  std::map<int, json> inPlay;
  int landedPoints = 0;
  int lastStoredBest = -1;
  json last;
  std::ifstream file(trace);
  for (std::string line; std::getline(file, line);) {
    const json record = json::parse(line);
    if (record.value("event", "") == "store" && record["key"] == "Highscore") {
      lastStoredBest = record["value"];
    }
    if (!record.contains("frame")) continue;
    double baseY = 0;
    std::map<int, json> now;
    for (const json& object : record["objects"]) {
      if (object["tag"] == "Ground_Base") baseY = object["y"];
      if (IsMeteor(object)) now[object["id"]] = object;
    }
    for (const auto& [id, meteor] : inPlay) {
      if (now.contains(id)) continue;
      EXPECT_LT(meteor["y"].get<double>(), baseY + 2) << "meteor " << id << " left on the base";
      landedPoints += PointsOfScale(meteor["scale"]);
    }
    inPlay = std::move(now);
    last = record;
  }

  const json stats = json::parse(run.out);
  EXPECT_GT(landedPoints, 0);
  EXPECT_EQ(last["menu"], "gameOver");
  EXPECT_EQ(last["score"], landedPoints);
  EXPECT_EQ(stats["score"], landedPoints);
  EXPECT_EQ(stats["highScore"], landedPoints);
  EXPECT_EQ(lastStoredBest, landedPoints);
  EXPECT_EQ(SettingsStore(data).GetInt("Highscore"), landedPoints);
}

}  // namespace
}  // namespace meteors
