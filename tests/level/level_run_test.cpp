/*
 * Runs the game as a separate process with a scripted input file and judges the level by the trace
 * it writes. Play() writes the script, starts the run and boils the trace down to frames, stored
 * best scores and the last score in the level. The test then walks the frames in time order
 * through the pause, the resume, the loss and the return to the main menu. The fixed seed keeps
 * the course of the level the same from run to run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/meteors_process.h"
#include "support/temp_dir.h"

namespace meteors {
namespace {

using nlohmann::json;

// Turns a trace's frame number into real seconds: frame 120 is at 2 s, whether or not the game was
// paused.
constexpr double kFrameSeconds = 1.0 / 60;
// The pause control's centre on the default 540 x 960 screen, in script pixels (y down).
constexpr int kPauseX = 58;
constexpr int kPauseY = 58;
constexpr double kPauseTap = 1;
constexpr double kResumeKey = 2;
constexpr double kFirstIdleKey = 3;
constexpr double kRunSeconds = 40;

// The unscaled time goes on during a pause, while the game time stands still at time scale 0.
// Comparing them shows that a lost level is really frozen.
struct Frame {
  double unscaled;
  double gameTime;
  double timeScale;
  std::string scene;
};

struct PlayedLevel {
  std::vector<Frame> frames;
  std::vector<int> storedHighscores;
  // The score of the last frame in the level.
  int score = 0;
};

// The real level, left to itself: the pause control is tapped, the back key resumes, and
// from then on the back key is pressed twice a second until the end, through the loss.
class LevelRunTest : public ::testing::Test {
 protected:
  PlayedLevel Play() {
    std::ostringstream script;
    script << R"({"t": )" << kPauseTap << R"(, "touch": 0, "phase": "began", "x": )" << kPauseX
           << R"(, "y": )" << kPauseY << "}\n";
    script << R"({"t": )" << kPauseTap + 0.05 << R"(, "touch": 0, "phase": "ended", "x": )"
           << kPauseX << R"(, "y": )" << kPauseY << "}\n";
    script << R"({"t": )" << kResumeKey << R"(, "key": "back"})"
           << "\n";
    // Presses at 3, 3.5 and so on up to 39.5 s. Steps of a half are exact in a double, so the
    // times don't drift.
    for (double t = kFirstIdleKey; t < kRunSeconds; t += 0.5) {
      script << R"({"t": )" << t << R"(, "key": "back"})"
             << "\n";
    }
    const std::string input = (scratch_ / "input.jsonl").string();
    std::ofstream(input) << script.str();
    const std::string trace = (scratch_ / "trace.jsonl").string();
    const MeteorsRun run =
        RunMeteors({"--headless", "--assets", METEORS_ASSETS_DIR, "--data-dir",
                    (scratch_ / "data").string(), "--scene", "Level", "--seed", "3", "--seconds",
                    std::to_string(kRunSeconds), "--input", input, "--trace", trace});
    // EXPECT and not ASSERT, because a fatal assertion can't return from a function that gives
    // back a value.
    EXPECT_EQ(run.exitCode, 0) << run.err;

    PlayedLevel played;
    std::ifstream file(trace);
    for (std::string line; std::getline(file, line);) {
      const json record = json::parse(line);
      if (record.value("event", "") == "store" && record["key"] == "Highscore") {
        played.storedHighscores.push_back(record["value"].get<int>());
      }
      // Store and other event records carry no frame number and end here. The score is taken only
      // from frames in the level, so the main menu's frames leave the final figure alone.
      if (!record.contains("frame")) continue;
      if (record["scene"] == "Level") played.score = record["score"].get<int>();
      played.frames.push_back({record["frame"].get<double>() * kFrameSeconds,
                               record["time"].get<double>(), record["timeScale"].get<double>(),
                               record["scene"].get<std::string>()});
    }
    return played;
  }

  TempDir scratch_;
};

TEST_F(LevelRunTest, PausedByItsControlResumedByTheBackKeyAndLeftByItOnTheGameOverMenu) {
  const PlayedLevel played = Play();
  const std::vector<Frame>& frames = played.frames;
  ASSERT_FALSE(frames.empty());

  // Holds the first stopped frame after the resume, which is taken as the loss. Frames close to
  // the tap and the key, such as those from 1 to 1.2 s, are skipped to leave the game time to
  // react. Once the loss is found, each later frame in the level must have time scale 0 and the
  // same game time.
  std::optional<Frame> lost;
  for (const Frame& frame : frames) {
    if (frame.unscaled > kPauseTap + 0.2 && frame.unscaled < kResumeKey - 0.1) {
      EXPECT_EQ(frame.timeScale, 0) << "paused at " << frame.unscaled;
    } else if (frame.unscaled > kResumeKey + 0.2 && !lost) {
      if (frame.timeScale == 0) lost = frame;
    } else if (lost && frame.scene == "Level") {
      EXPECT_EQ(frame.timeScale, 0)
          << "the back key never resumes a lost level, at " << frame.unscaled;
      EXPECT_EQ(frame.gameTime, lost->gameTime) << "at " << frame.unscaled;
    }
  }
  ASSERT_TRUE(lost) << "the meteors reach the ground base of a level nobody plays";
  EXPECT_LT(lost->unscaled, kRunSeconds - 5) << "the rest of the run is the lost level";
  EXPECT_EQ(frames.back().scene, "MainMenu") << "the back key on the game-over menu leaves";
  EXPECT_GT(played.score, 0) << "the meteors that broke on the ground base scored";
  ASSERT_FALSE(played.storedHighscores.empty());
  // The data directory is new, so no earlier best can stand in the way and the last value stored
  // has to be this run's score.
  EXPECT_EQ(played.storedHighscores.back(), played.score) << "and the best was stored at once";
}

}  // namespace
}  // namespace meteors
