/*
 * Plays the real level with the bot on two fixed seeds and checks what follows a lost level: going
 * on after a video, or replaying when no video is offered. Play() writes a trace, RunTrace::Read()
 * folds its frame records into stretches that share a menu and a level, and the tests compare the
 * order of menus first, then the frames within the stretches. The assets are a copy in which the
 * video button has a tag to be found by in the trace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "e2e/copied_assets.h"
#include "e2e/meteors_process.h"
#include "support/temp_dir.h"

namespace meteors {

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// The bot ends the run once a game-over menu has offered nothing more for this long.
constexpr double kMenuShownSeconds = 2;
constexpr const char* kVideoButtonTag = "Watch_Video_Button";
const std::set<std::string> kMeteorTags = {"NormalMeteor", "RicochetMeteor", "ExplosionMeteor",
                                           "TeleportationMeteor"};

// The game's own assets, copied, with one addition the trace needs: the game-over menus'
// video button carries a tag, so that the frames in which it shows say so.
class VideoButtonAssets {
 public:
  VideoButtonAssets() {
    assets_.AddTag(kVideoButtonTag);
    for (const char* menu :
         {"templates/EnglishGameOverMenu.json", "templates/ArabicGameOverMenu.json"}) {
      nlohmann::json menuTemplate = assets_.Read(menu);
      // EXPECT and not ASSERT, as a constructor cannot hold the fatal macros, which return from
      // the function.
      EXPECT_TRUE(TagVideoButton(menuTemplate)) << menu << " has no video button";
      assets_.Write(menu, menuTemplate);
    }
  }

  std::string Path() const { return assets_.Path(); }

 private:
  // Searches the object and then its children, depth first, for a component whose onClick calls
  // WatchVideoButton, and tags the object that holds it. It works on references, so the tag lands
  // in the caller's template, and it stops at the first match. False means that nothing was found
  // or changed.
  static bool TagVideoButton(nlohmann::json& object) {
    for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
      for (const nlohmann::json& call : component.value("onClick", nlohmann::json::array())) {
        if (call.value("operation", "") == "WatchVideoButton") {
          object["tag"] = kVideoButtonTag;
          return true;
        }
      }
    }
    if (!object.contains("children")) return false;
    return std::ranges::any_of(object["children"], TagVideoButton);
  }

  CopiedAssets assets_;
};

// One frame record, as far as going on after a loss shows in it.
struct Frame {
  // Empty while the level is played, otherwise the menu's name, such as gameOver or pause.
  std::string menu;
  int extraLives = 0;
  int score = 0;
  int wave = 0;
  int meteors = 0;
  bool videoButton = false;
  // How many scenes had become active by this frame.
  int level = 0;
};

// A stretch of frames with one menu in one level.
struct Stretch {
  std::string menu;
  int level = 0;
  // Holds at least one frame once Read() is done, which front() and back() in the tests rely on.
  std::vector<Frame> frames;

  bool ShowsVideoButton() const {
    return std::any_of(frames.begin(), frames.end(),
                       [](const Frame& frame) { return frame.videoButton; });
  }
};

struct RunTrace {
  std::vector<Stretch> stretches;
  // The stored best score, at each write.
  std::vector<int> storedBests;
  // The level (counted as in Frame) in which each write happened.
  std::vector<int> storedBestLevels;

  // Counts scene events as levels and gives that count to the frames and best-score writes after
  // them. Two frames with no menu and one with gameOver in level 1, then one with no menu in level
  // 2, become three stretches of 2, 1 and 1 frames.
  static RunTrace Read(const std::filesystem::path& path) {
    RunTrace trace;
    int level = 0;
    std::ifstream file(path);
    for (std::string text; std::getline(file, text);) {
      const nlohmann::json line = nlohmann::json::parse(text);
      if (line.value("event", "") == "scene") ++level;
      if (line.value("event", "") == "store" && line["key"] == "Highscore") {
        trace.storedBests.push_back(line["value"].get<int>());
        trace.storedBestLevels.push_back(level);
      }
      if (line.contains("event")) continue;
      Frame frame{.menu = line["menu"].get<std::string>(),
                  .extraLives = line["extraLives"].get<int>(),
                  .score = line["score"].get<int>(),
                  .wave = line["wave"].get<int>(),
                  .level = level};
      for (const nlohmann::json& object : line["objects"]) {
        const std::string tag = object["tag"].get<std::string>();
        frame.meteors += kMeteorTags.contains(tag) ? 1 : 0;
        frame.videoButton |= tag == kVideoButtonTag;
      }
      // Emptiness is tested first, as back() needs an element. The level is compared too, so a new
      // load starts a new stretch even where the menu stays the same.
      if (trace.stretches.empty() || trace.stretches.back().menu != frame.menu ||
          trace.stretches.back().level != level) {
        trace.stretches.push_back({frame.menu, level, {}});
      }
      trace.stretches.back().frames.push_back(frame);
    }
    return trace;
  }

  std::vector<std::string> Menus() const {
    std::vector<std::string> menus;
    for (const Stretch& stretch : stretches) menus.push_back(stretch.menu);
    return menus;
  }
};

class LevelAfterLossTest : public ::testing::Test {
 protected:
  MeteorsRun Play(std::uint64_t seed, const std::string& ads) {
    // The 600 s are a backstop: the tests expect the bot to end the run about 2 s into its last
    // menu.
    return RunMeteors({"--headless", "--assets", assets_.Path(), "--scene", "Level", "--autoplay",
                       "--seed", std::to_string(seed), "--ads", ads, "--trace", TracePath(),
                       "--stats", "--data-dir", (scratch_ / "data").string(), "--seconds", "600"});
  }
  std::string TracePath() const { return (scratch_ / "trace.jsonl").string(); }

  VideoButtonAssets assets_;
  TempDir scratch_;
};

// The run ends once the last menu has shown for the bot's wait.
void ExpectTheRunEndsOnTheLastMenu(const Stretch& last) {
  // 2 s at 1/60 s a frame is 120 frames, so 120 to 122 are accepted; lround keeps a quotient just
  // under 120 from being cut to 119.
  const long frames = static_cast<long>(last.frames.size());
  EXPECT_GE(frames, std::lround(kMenuShownSeconds / kFrameSeconds));
  EXPECT_LE(frames, std::lround(kMenuShownSeconds / kFrameSeconds) + 2);
}

TEST_F(LevelAfterLossTest, ACompletedVideoLetsTheBotResumeTheLevelAndTheNextLossOffersNoVideo) {
  const MeteorsRun run = Play(35, "complete");

  ASSERT_EQ(run.exitCode, 0) << run.err;
  const RunTrace trace = RunTrace::Read(TracePath());
  // Stops the test if the game took another course, since the stretches are picked by index below.
  ASSERT_EQ(trace.Menus(), (std::vector<std::string>{"", "gameOver", "pause", "", "gameOver"}));
  const Stretch& firstLoss = trace.stretches[1];
  const Stretch& paused = trace.stretches[2];
  const Stretch& playingOn = trace.stretches[3];
  const Stretch& secondLoss = trace.stretches[4];
  EXPECT_EQ(secondLoss.level, firstLoss.level) << "the same level goes on, with no new load";

  EXPECT_TRUE(firstLoss.ShowsVideoButton());
  // The life is not there yet on the last frame of the menu; it shows with the pause that follows.
  EXPECT_EQ(firstLoss.frames.back().extraLives, 0);
  const Frame& lost = firstLoss.frames.back();
  for (const Frame& frame : paused.frames) {
    EXPECT_EQ(frame.extraLives, 1);
    EXPECT_EQ(frame.meteors, 0) << "the extra life clears every meteor";
    EXPECT_EQ(frame.score, lost.score);
    EXPECT_EQ(frame.wave, lost.wave);
  }
  EXPECT_EQ(playingOn.frames.front().score, lost.score);
  EXPECT_EQ(playingOn.frames.front().wave, lost.wave);
  EXPECT_GT(playingOn.frames.back().score, lost.score) << "the bot plays on and scores";

  EXPECT_FALSE(secondLoss.ShowsVideoButton()) << "one extra life per level";
  EXPECT_EQ(secondLoss.frames.back().extraLives, 1);
  ExpectTheRunEndsOnTheLastMenu(secondLoss);
  const nlohmann::json stats = nlohmann::json::parse(run.out);
  EXPECT_EQ(stats["score"].get<int>(), secondLoss.frames.back().score);
}

TEST_F(LevelAfterLossTest, WithNoVideoTheBotReplaysOnceFromScoreZeroAndTheBestScoreStays) {
  const MeteorsRun run = Play(25, "none");

  ASSERT_EQ(run.exitCode, 0) << run.err;
  const RunTrace trace = RunTrace::Read(TracePath());
  ASSERT_EQ(trace.Menus(), (std::vector<std::string>{"", "gameOver", "", "gameOver"}));
  const Stretch& firstLoss = trace.stretches[1];
  const Stretch& replayed = trace.stretches[2];
  const Stretch& secondLoss = trace.stretches[3];
  EXPECT_EQ(replayed.level, firstLoss.level + 1) << "replay loads the level anew";
  for (const Stretch& stretch : trace.stretches) {
    EXPECT_FALSE(stretch.ShowsVideoButton()) << "no video was ever ready";
    for (const Frame& frame : stretch.frames) EXPECT_EQ(frame.extraLives, 0);
  }
  const int firstScore = firstLoss.frames.back().score;
  // With a first score of 0, the reset checked next could not be told from a score carried over.
  ASSERT_GT(firstScore, 0);
  EXPECT_EQ(replayed.frames.front().score, 0);
  EXPECT_EQ(replayed.frames.front().wave, 1);

  // The best only ever rises, and the replayed level stores it only once it passes the
  // first level's score.
  ASSERT_FALSE(trace.storedBests.empty());
  for (std::size_t i = 1; i < trace.storedBests.size(); ++i) {
    EXPECT_GT(trace.storedBests[i], trace.storedBests[i - 1]);
    // If the first level ended at 250, a replay that has reached 240 stores nothing, and its first
    // write must be above 250.
    if (trace.storedBestLevels[i] == replayed.level) {
      EXPECT_GT(trace.storedBests[i], firstScore);
    }
  }
  const nlohmann::json stats = nlohmann::json::parse(run.out);
  const int secondScore = secondLoss.frames.back().score;
  EXPECT_EQ(stats["score"].get<int>(), secondScore);
  // The store began empty in the scratch folder, so the best comes from these two games alone.
  EXPECT_EQ(stats["highScore"].get<int>(), std::max(firstScore, secondScore));
  ExpectTheRunEndsOnTheLastMenu(secondLoss);
}

}  // namespace
}  // namespace meteors
