/*
 * Runs whole game sessions on a temporary assets folder with one small scene, and checks what they
 * write to the trace, how options reach the engine and the store, and which error type each kind
 * of failure raises. The fixture fills in a working set of options; a test changes them before it
 * builds its session, which takes them in its constructor.
 */
#include "app/game_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/run_error.h"
#include "e2e/assets_folder.h"
#include "platform/data/data_error.h"
#include "platform/math/random.h"

namespace meteors {
namespace {

using nlohmann::json;

class GameSessionTest : public ::testing::Test {
 protected:
  GameSessionTest() {
    assets_.AddScene("Tiny", R"({"objects": [{"name": "Rock", "tag": "NormalMeteor"}]})");
    options_.headless = true;
    options_.assetsDir = assets_.Path();
    options_.dataDir = (scratch_ / "data").string();
    options_.scene = "Tiny";
    options_.tracePath = (scratch_ / "trace.jsonl").string();
  }

  // Reads the trace as one JSON value per line. It needs tracePath to be set, and a line that is
  // not valid JSON throws and so fails the test.
  std::vector<json> TraceLines() const {
    std::vector<json> lines;
    std::ifstream file(*options_.tracePath);
    for (std::string line; std::getline(file, line);) lines.push_back(json::parse(line));
    return lines;
  }

  AssetsFolder assets_;
  TempDir scratch_;
  Options options_;
};

TEST_F(GameSessionTest, TraceHearsTheSceneTheLogAndStoredSettings) {
  {
    // The inner block destroys the session before the trace is read. The message logged after it
    // must not appear, which leaves five lines: the scene, one log, two stored settings and one
    // frame.
    GameSession session(options_);
    session.Start();
    Log::Info("started");
    session.Settings().SetInt("Highscore", 40);
    session.Settings().SetString("Current Theme", "Night");
    session.Frames().Run(1.0 / 60);
    session.Finish();
  }
  Log::Info("after the session");
  const std::vector<json> lines = TraceLines();
  // Stops the test on a wrong count, since the checks below index into the lines.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], json({{"event", "scene"}, {"name", "Tiny"}}));
  EXPECT_EQ(lines[1], json({{"event", "log"}, {"level", "info"}, {"text", "started"}}));
  EXPECT_EQ(lines[2], json({{"event", "store"}, {"key", "Highscore"}, {"value", 40}}));
  EXPECT_EQ(lines[3], json({{"event", "store"}, {"key", "Current Theme"}, {"value", "Night"}}));
  EXPECT_EQ(lines[4]["frame"], 1);
  EXPECT_EQ(lines[4]["scene"], "Tiny");
  EXPECT_EQ(lines[4]["objects"][0]["name"], "Rock");
}

TEST_F(GameSessionTest, OptionsReachTheEngineAndTheStore) {
  options_.seed = 1234;
  options_.screen = Options::ScreenSize{1080, 1920};
  GameSession session(options_);
  Random expected(1234);
  // Equal seeds give equal first draws, so this also requires that building a session draws
  // nothing from the engine's generator.
  EXPECT_EQ(session.GetEngine().GetRandom().Range(0, 1000000), expected.Range(0, 1000000));
  EXPECT_EQ(session.GetEngine().GetScreen().PixelWidth(), 1080);
  EXPECT_EQ(session.GetEngine().GetScreen().PixelHeight(), 1920);
  EXPECT_EQ(session.Settings().FilePath(),
            std::filesystem::path(*options_.dataDir) / SettingsStore::kFileName);
}

TEST_F(GameSessionTest, WithoutSceneOptionTheFirstListedSceneOpens) {
  assets_.Write("scenes/" + assets_.FirstScene() + ".json", R"({"objects": []})");
  options_.scene.reset();
  GameSession session(options_);
  session.Start();
  EXPECT_EQ(session.GetEngine().GetWorld().ActiveSceneName(), assets_.FirstScene());
}

TEST_F(GameSessionTest, AnUnlistedSceneIsARunErrorNamingTheChoices) {
  options_.scene = "Tinny";
  GameSession session(options_);
  // Caught by hand because the message is checked too. FAIL covers the case where nothing is
  // thrown.
  try {
    session.Start();
    FAIL() << "no error";
  } catch (const RunError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("unknown scene 'Tinny'"), std::string::npos) << message;
    // "Tinny" does not contain "Tiny", so this match cannot come from the misspelt name echoed in
    // the message.
    EXPECT_NE(message.find("Tiny"), std::string::npos) << message;
  }
}

TEST_F(GameSessionTest, BadSceneDataIsADataError) {
  assets_.AddScene("Broken", R"({"objects": [{"name": "Rock", "tag": "NoSuchTag"}]})");
  options_.scene = "Broken";
  GameSession session(options_);
  // The session is built outside the check, so the error has to come from loading the scene in
  // Start.
  EXPECT_THROW(session.Start(), DataError);
}

TEST_F(GameSessionTest, AnUnwritableTraceIsARunError) {
  options_.tracePath = (scratch_ / "missing-folder" / "trace.jsonl").string();
  // Here the constructor itself must throw: the trace's folder does not exist, and Start is not
  // called.
  EXPECT_THROW(GameSession session(options_), RunError);
}

}  // namespace
}  // namespace meteors
