/*
 * Checks who gets a touch that lands on the pause button: the button, or a meteor lying behind it.
 * Each case builds a scene with one still meteor, scripts a single finger going down on the button
 * and lifting, and runs the game headless for 40 frames. The trace then tells whether the level
 * ever paused and on which layer the meteor ended.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/assets_folder.h"
#include "e2e/meteors_process.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace meteors {
namespace {

// The level's canvas over one medium meteor standing still; the camera shows 16 units of
// height on the 540x960 headless screen, 60 pixels a unit.
std::string Scene(bool meteorBehindPause) {
  // The pause button's centre, (58, 58) in script pixels, is at world (-3.53, 7.03).
  const std::string at = meteorBehindPause ? "[-3.53, 7.03]" : "[0, 0]";
  // The position is spliced in as JSON text. The button's place follows from the scale, with pixel
  // y counted down from the top: (58 - 270) / 60 = -3.53 and 8 - 58 / 60 = 7.03.
  return R"({"objects": [
  {"template": "PersistentManagers"},
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 8}]},
  {"template": "LevelCanvas"},
  {"template": "NormalMeteor", "name": "Still", "position": )" +
         at + R"(,
   "components": [{"type": "MeteorData", "meteorLevel": "Medium", "meteorSpeed": 0,
                   "forceInitialize": true}]}
]})";
}

struct ButtonRun {
  const char* name;
  bool meteorBehindPause;
  // Where the finger that touched the pause button lifts, in script pixels.
  int liftX, liftY;
  bool paused;
  const char* meteorLayer;  // at the end
};

class LevelButtonsRunTest : public ::testing::TestWithParam<ButtonRun> {
 protected:
  LevelButtonsRunTest() { assets_.CopyGameAssets(); }

  AssetsFolder assets_;
  TempDir scratch_;
};

TEST_P(LevelButtonsRunTest, ThePauseButtonPausesUnlessItsTouchGrabbedAMeteor) {
  const ButtonRun& c = GetParam();
  assets_.AddScene("Buttons", Scene(c.meteorBehindPause));
  const std::string input = (scratch_ / "input.jsonl").string();
  // The finger always goes down at (58, 58) and lifts where its move took it; for a tap the move
  // goes nowhere. At 60 frames a second the lift comes near frame 21, which leaves about half of
  // the run for its effect to show.
  std::ofstream(input) << R"({"t": 0.25, "touch": 0, "phase": "began", "x": 58, "y": 58})"
                       << "\n"
                       << R"({"t": 0.30, "touch": 0, "phase": "moved", "x": )" << c.liftX
                       << R"(, "y": )" << c.liftY << "}\n"
                       << R"({"t": 0.35, "touch": 0, "phase": "ended", "x": )" << c.liftX
                       << R"(, "y": )" << c.liftY << "}\n";
  const std::string trace = (scratch_ / "trace.jsonl").string();

  const MeteorsRun run = RunMeteors({"--headless", "--assets", assets_.Path(), "--data-dir",
                                     (scratch_ / "data").string(), "--scene", "Buttons", "--frames",
                                     "40", "--input", input, "--trace", trace});

  ASSERT_EQ(run.exitCode, 0) << run.err;
  bool everPaused = false;
  std::string layer;
  std::ifstream file(trace);
  for (std::string text; std::getline(file, text);) {
    const nlohmann::json line = nlohmann::json::parse(text);
    if (!line.contains("frame")) continue;
    // Gathered over all frames, so even a pause that did not last would count.
    everPaused |= line["menu"] == "pause" || line["timeScale"] == 0;
    for (const nlohmann::json& object : line["objects"]) {
      // Overwritten in each frame, so the last sighting stays; a meteor never seen leaves it
      // empty, which matches no case.
      if (object["name"] == "Still") layer = object["layer"].get<std::string>();
    }
  }
  EXPECT_EQ(everPaused, c.paused);
  EXPECT_EQ(layer, c.meteorLayer);
}

// The swipe moves 22 pixels across and 27 down, enough to throw the meteor, while the tap on a
// meteor neither throws nor pauses.
INSTANTIATE_TEST_SUITE_P(
    Touches, LevelButtonsRunTest,
    ::testing::Values(ButtonRun{"TapWithNothingBehind", false, 58, 58, true, "Meteors"},
                      ButtonRun{"TapOnAMeteorBehind", true, 58, 58, false, "Meteors"},
                      ButtonRun{"SwipeWithinTheButtonFromAMeteorBehind", true, 80, 85, false,
                                "Thrown_Meteor"}),
    CaseName());

}  // namespace
}  // namespace meteors
