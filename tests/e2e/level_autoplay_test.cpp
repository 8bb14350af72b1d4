#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "e2e/copied_assets.h"
#include "e2e/meteors_process.h"
#include "platform/storage/settings_store.h"
#include "support/temp_dir.h"

namespace meteors {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kBatchInterval = 3;
constexpr double kWaveInterval = 10;
constexpr double kGameOverMenuDelay = 0.6;
// The bot ends the run after the game-over menu has shown this long (unscaled).
constexpr double kMenuShownSeconds = 2;
constexpr const char* kExplosionTag = "Base_Explosion";
const std::set<std::string> kMeteorTags = {"NormalMeteor", "RicochetMeteor", "ExplosionMeteor",
                                           "TeleportationMeteor"};
const std::set<std::string> kStarTags = {"YellowStar", "GreenStar", "BlueStar"};
// The power-up pickups falling, and the shield that a collected one puts up.
const std::set<std::string> kPowerUpTags = {"Shield", "SuperMeteor", "Shield_Object"};

// The game's own assets, copied, with one addition the trace needs: the ground base's
// explosion carries a tag, so that the frame in which the base was hit shows in the trace.
class LevelAssets {
 public:
  LevelAssets() {
    assets_.AddTag(kExplosionTag);
    nlohmann::json explosion = assets_.Read("templates/GroundBaseExplosion.json");
    explosion["tag"] = kExplosionTag;
    assets_.Write("templates/GroundBaseExplosion.json", explosion);
  }

  std::string Path() const { return assets_.Path(); }

 private:
  CopiedAssets assets_;
};

struct FrameAt {
  long frame = 0;
  double time = 0;
};

struct Batch {
  double levelTime = 0;
  int meteors = 0;
};

// A meteor seen above the view where it was not, or was lower, a frame before.
struct Appearance {
  long frame = 0;
  double levelTime = 0;
  double y = 0;
};

// What a whole-level trace shows, gathered in one pass.
struct LevelTrace {
  std::vector<Batch> batches;
  std::map<std::string, double> firstLevelTimeOfKind;
  std::set<std::uint64_t> thrownMeteors;
  std::vector<int> storedHighscores;
  // The bot may go on after a loss (the video's extra life): these are of the last loss,
  // the first hit of the base since play last resumed and the freeze that followed.
  std::optional<FrameAt> baseHit;
  std::optional<FrameAt> frozen;
  bool frozenToTheEnd = false;
  long lastFrame = 0;
  double lastLevelTime = 0;
  // The figures of the last frame record.
  int lastScore = 0;
  int lastWave = 0;
  int lastTotalStars = 0;
  int lastLevelStars = 0;
  // Every tag an object of the trace carried.
  std::set<std::string> tagsSeen;
  // Every meteor's record names its picture, which it draws on a child.
  bool meteorsPictured = true;

  static LevelTrace Read(const std::string& path) {
    LevelTrace trace;
    std::map<std::uint64_t, double> previousHeights;
    std::ifstream file(path);
    for (std::string text; std::getline(file, text);) {
      const nlohmann::json line = nlohmann::json::parse(text);
      if (line.contains("event")) {
        if (line["event"] == "store" && line["key"] == "Highscore") {
          trace.storedHighscores.push_back(line["value"].get<int>());
        }
        continue;
      }
      trace.ReadFrame(line, previousHeights);
    }
    trace.GatherBatches();
    return trace;
  }

 private:
  void ReadFrame(const nlohmann::json& frame, std::map<std::uint64_t, double>& previousHeights) {
    const long number = frame["frame"].get<long>();
    const double time = frame["time"].get<double>();
    const double levelTime = frame["levelTime"].get<double>();
    const double viewTop =
        frame["camera"]["y"].get<double>() + frame["camera"]["size"].get<double>();
    lastFrame = number;
    lastLevelTime = levelTime;
    lastScore = frame["score"].get<int>();
    lastWave = frame["wave"].get<int>();
    lastTotalStars = frame["totalStars"].get<int>();
    lastLevelStars = frame["levelStars"].get<int>();
    if (frame["timeScale"].get<double>() == 0) {
      if (!frozenToTheEnd) frozen = FrameAt{number, time};
      frozenToTheEnd = true;
    } else if (frozenToTheEnd) {
      frozenToTheEnd = false;
      baseHit.reset();
    }

    std::map<std::uint64_t, double> heights;
    for (const nlohmann::json& object : frame["objects"]) {
      const std::string tag = object["tag"].get<std::string>();
      tagsSeen.insert(tag);
      // An explosion lasts a while: only a new one is a new hit.
      if (tag == kExplosionTag && explosionsSeen.insert(object["id"].get<std::uint64_t>()).second &&
          !baseHit) {
        baseHit = FrameAt{number, time};
      }
      if (!kMeteorTags.contains(tag)) continue;
      meteorsPictured &= object["sprite"].get<std::string>().starts_with("meteors/");
      const std::uint64_t id = object["id"].get<std::uint64_t>();
      const double y = object["y"].get<double>();
      heights[id] = y;
      if (!firstLevelTimeOfKind.contains(tag)) firstLevelTimeOfKind[tag] = levelTime;
      if (object["layer"] == "Thrown_Meteor") {
        thrownMeteors.insert(id);
        continue;
      }
      // Meteors fall, so one above the view that was not there before, or was lower, has
      // left the spawner (a pooled one may come back within a frame) or was pushed up by a
      // thrown one passing by.
      const auto before = previousHeights.find(id);
      if (y > viewTop && (before == previousHeights.end() || before->second < y)) {
        appearances.push_back({number, levelTime, y});
      }
    }
    previousHeights.swap(heights);
  }

  // The spawner puts every meteor at one height, before any physics step moves it; pushed
  // meteors show up at heights of their own. Spawns are the appearances at the height
  // seen most often.
  void GatherBatches() {
    std::map<long long, int> heights;
    auto key = [](double y) { return std::llround(y * 1e4); };
    for (const Appearance& appearance : appearances) ++heights[key(appearance.y)];
    long long spawnHeight = 0;
    int most = 0;
    for (const auto& [height, count] : heights) {
      if (count > most) {
        most = count;
        spawnHeight = height;
      }
    }
    long batchFrame = -1;
    for (const Appearance& appearance : appearances) {
      if (key(appearance.y) != spawnHeight) continue;
      if (appearance.frame != batchFrame) batches.push_back({appearance.levelTime, 0});
      batchFrame = appearance.frame;
      ++batches.back().meteors;
    }
  }

  std::vector<Appearance> appearances;
  std::set<std::uint64_t> explosionsSeen;
};

// Batch sizes by wave, as the waves raise them.
struct BatchSizes {
  int fromWave;
  int min;
  int max;
};
constexpr BatchSizes kBatchSizes[] = {{1, 2, 3}, {3, 3, 4},  {5, 3, 5},
                                      {8, 4, 6}, {15, 5, 8}, {25, 5, 13}};

// Wave w begins in the first frame whose level time passes 10 (w - 1) seconds.
int WaveAt(double levelTime) { return static_cast<int>(std::floor(levelTime / kWaveInterval)) + 1; }

BatchSizes SizesOfWave(int wave) {
  BatchSizes sizes = kBatchSizes[0];
  for (const BatchSizes& step : kBatchSizes) {
    if (wave >= step.fromWave) sizes = step;
  }
  return sizes;
}

// Kinds unlock with waves 4, 7 and 12.
const std::map<std::string, double> kKindUnlockedAfter = {
    {"RicochetMeteor", 30}, {"ExplosionMeteor", 60}, {"TeleportationMeteor", 110}};

class LevelAutoplayTest : public ::testing::Test {
 protected:
  MeteorsRun Play(std::uint64_t seed, const std::filesystem::path& dataDir,
                  const std::filesystem::path& tracePath, const std::string& screen = "540x960") {
    return RunMeteors({"--headless", "--assets", assets_.Path(), "--scene", "Level", "--autoplay",
                       "--seed", std::to_string(seed), "--screen", screen, "--trace",
                       tracePath.string(), "--stats", "--data-dir", dataDir.string(), "--seconds",
                       "1800"});
  }

  static nlohmann::json Stats(const MeteorsRun& run) { return nlohmann::json::parse(run.out); }

  LevelAssets assets_;
  TempDir scratch_;
};

TEST_F(LevelAutoplayTest, TheBotPlaysTheLevelUntilItIsLostAndTheRunEndsByItself) {
  struct Game {
    std::uint64_t seed;
    // A 4:3 screen too: its wider view puts meteors under the pause and sound buttons,
    // where the bot must not touch (a pause would freeze the level before its loss).
    const char* screen;
  };
  for (const Game& game : {Game{1, "540x960"}, Game{2, "540x960"}, Game{4, "768x1024"}}) {
    SCOPED_TRACE("seed " + std::to_string(game.seed) + " on " + game.screen);
    const std::filesystem::path dataDir = scratch_ / ("data" + std::to_string(game.seed));
    const std::filesystem::path tracePath = scratch_ / ("trace" + std::to_string(game.seed));

    const MeteorsRun run = Play(game.seed, dataDir, tracePath, game.screen);

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json stats = Stats(run);
    const LevelTrace trace = LevelTrace::Read(tracePath.string());

    ASSERT_GE(trace.batches.size(), 2u);
    EXPECT_LT(trace.batches.front().levelTime, 2 * kFrameSeconds)
        << "the first batch leaves at once";
    for (std::size_t i = 0; i < trace.batches.size(); ++i) {
      const Batch& batch = trace.batches[i];
      const BatchSizes sizes = SizesOfWave(WaveAt(batch.levelTime));
      EXPECT_GE(batch.meteors, sizes.min) << "batch at " << batch.levelTime;
      EXPECT_LE(batch.meteors, sizes.max) << "batch at " << batch.levelTime;
      if (i > 0) {
        EXPECT_NEAR(batch.levelTime - trace.batches[i - 1].levelTime, kBatchInterval, kFrameSeconds)
            << "batch at " << batch.levelTime;
      }
    }
    // One batch at the start and one every 3 s of level time up to the loss, none missed.
    const double batchTimeSpan = trace.lastLevelTime - trace.batches.front().levelTime;
    EXPECT_EQ(trace.batches.size(),
              static_cast<std::size_t>(std::floor(batchTimeSpan / kBatchInterval + 1e-6)) + 1);
    for (const auto& [kind, unlockedAfter] : kKindUnlockedAfter) {
      const auto seen = trace.firstLevelTimeOfKind.find(kind);
      if (seen != trace.firstLevelTimeOfKind.end()) {
        EXPECT_GT(seen->second, unlockedAfter) << kind;
      }
    }
    EXPECT_TRUE(trace.firstLevelTimeOfKind.contains("RicochetMeteor"))
        << "the level lasts past the ricochet meteors' wave";
    EXPECT_EQ(stats["wave"].get<int>(), WaveAt(trace.lastLevelTime));
    EXPECT_EQ(trace.lastWave, stats["wave"].get<int>());
    EXPECT_EQ(trace.lastScore, stats["score"].get<int>());
    EXPECT_EQ(trace.lastTotalStars, stats["stars"].get<int>());
    EXPECT_TRUE(trace.meteorsPictured);

    EXPECT_FALSE(trace.thrownMeteors.empty()) << "the bot throws meteors";
    // A fresh store: the first start stores 0, and from then on every meteor broken raises
    // the best score by its own value (10, 20 or 30) at once.
    ASSERT_GE(trace.storedHighscores.size(), 2u);
    EXPECT_EQ(trace.storedHighscores.front(), 0);
    for (std::size_t i = 1; i < trace.storedHighscores.size(); ++i) {
      const int rise = trace.storedHighscores[i] - trace.storedHighscores[i - 1];
      EXPECT_TRUE(rise == 10 || rise == 20 || rise == 30) << "rise " << rise;
    }
    EXPECT_EQ(trace.storedHighscores.back(), stats["score"].get<int>());
    EXPECT_EQ(stats["highScore"].get<int>(), stats["score"].get<int>());

    ASSERT_TRUE(trace.baseHit) << "a meteor reached the ground base";
    ASSERT_TRUE(trace.frozen) << "the game-over menu froze the level";
    EXPECT_NEAR(trace.frozen->time - trace.baseHit->time, kGameOverMenuDelay, kFrameSeconds);
    EXPECT_TRUE(trace.frozenToTheEnd);
    const long framesOnTheMenu = trace.lastFrame - trace.frozen->frame;
    EXPECT_GE(framesOnTheMenu, std::lround(kMenuShownSeconds / kFrameSeconds));
    EXPECT_LE(framesOnTheMenu, std::lround(kMenuShownSeconds / kFrameSeconds) + 2);
    EXPECT_EQ(stats["frames"].get<long>(), trace.lastFrame);
  }
}

TEST_F(LevelAutoplayTest,
       OverSeveralSeedsTheBotMeetsEveryMeteorKindEveryStarAndThePowerUpsAndCollectsStars) {
  std::set<std::string> seen;
  for (const std::uint64_t seed : {2, 3, 11}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::filesystem::path tracePath = scratch_ / ("trace" + std::to_string(seed));
    const MeteorsRun run = Play(seed, scratch_ / ("data" + std::to_string(seed)), tracePath);

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json stats = Stats(run);
    const LevelTrace trace = LevelTrace::Read(tracePath.string());
    seen.insert(trace.tagsSeen.begin(), trace.tagsSeen.end());
    EXPECT_GT(stats["levelStars"].get<int>(), 0) << "thrown meteors collect stars";
    // A fresh store: the balance is what this level collected.
    EXPECT_EQ(stats["stars"].get<int>(), stats["levelStars"].get<int>());
    EXPECT_EQ(trace.lastLevelStars, stats["levelStars"].get<int>());
    EXPECT_EQ(trace.lastTotalStars, stats["stars"].get<int>());
  }
  for (const std::set<std::string>* kinds : {&kMeteorTags, &kStarTags, &kPowerUpTags}) {
    for (const std::string& kind : *kinds) EXPECT_TRUE(seen.contains(kind)) << kind;
  }
  EXPECT_TRUE(seen.contains("Explosion")) << "an explosion meteor blew up";
}

TEST_F(LevelAutoplayTest, ASeededRunRepeatsExactly) {
  const MeteorsRun first = Play(5, scratch_ / "first", scratch_ / "first.jsonl");
  const MeteorsRun second = Play(5, scratch_ / "second", scratch_ / "second.jsonl");

  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const std::string trace = ReadWholeFile(scratch_ / "first.jsonl");
  EXPECT_FALSE(trace.empty());
  EXPECT_TRUE(trace == ReadWholeFile(scratch_ / "second.jsonl")) << "the traces differ";
  EXPECT_EQ(Stats(first)["score"], Stats(second)["score"]);
}

TEST_F(LevelAutoplayTest, TheBestScoreIsStoredTheMomentTheScorePassesIt) {
  constexpr int kStoredBest = 300;
  const std::filesystem::path dataDir = scratch_ / "data";
  SettingsStore(dataDir).SetInt("Highscore", kStoredBest);

  const MeteorsRun run = Play(1, dataDir, scratch_ / "trace.jsonl");

  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json stats = Stats(run);
  ASSERT_GT(stats["score"].get<int>(), kStoredBest) << "this run must pass the stored best";
  const LevelTrace trace = LevelTrace::Read((scratch_ / "trace.jsonl").string());
  ASSERT_FALSE(trace.storedHighscores.empty());
  // Written on the very call that passed it: one meteor's value above the old best at most.
  EXPECT_GT(trace.storedHighscores.front(), kStoredBest);
  EXPECT_LE(trace.storedHighscores.front(), kStoredBest + 30);
  EXPECT_EQ(trace.storedHighscores.back(), stats["score"].get<int>());
  EXPECT_EQ(SettingsStore(dataDir).GetInt("Highscore"), stats["score"].get<int>());
}

}  // namespace
}  // namespace meteors
