/*
 * Feeds input scripts, one JSON object a line, to headless runs of the player's program and checks
 * how it accepts or refuses them. The fixture first adds a scene holding only a camera to an
 * assets folder; WriteScript then saves a script and Run passes its path to --input. A good script
 * must leave the error output empty, while a bad or absent one must give exit code 1 and a single
 * error line that starts with the script's path.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/assets_folder.h"
#include "e2e/meteors_process.h"

namespace meteors {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}]}]})";

class ScriptedInputRunTest : public ::testing::Test {
 protected:
  ScriptedInputRunTest() { assets_.AddScene("Touches", kScene); }

  std::string WriteScript(const std::string& text) const {
    const std::string path = (scratch_ / "input.jsonl").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // run reads it. Each call replaces the previous script, as the path stays the same.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  MeteorsRun Run(const std::string& script) {
    return RunMeteors({"--headless", "--assets", assets_.Path(), "--data-dir",
                       (scratch_ / "data").string(), "--scene", "Touches", "--frames", "90",
                       "--input", script, "--stats"});
  }

  AssetsFolder assets_;
  TempDir scratch_;
};

// The blank line in the middle of the script is deliberate: it must be skipped, not refused.
TEST_F(ScriptedInputRunTest, AWellFormedScriptPlaysThroughTheRun) {
  const std::string script = WriteScript(
      "{\"t\": 0.1, \"touch\": 0, \"phase\": \"began\", \"x\": 270, \"y\": 480}\n"
      "{\"t\": 0.2, \"touch\": 0, \"phase\": \"moved\", \"x\": 300, \"y\": 400}\n"
      "\n"
      "{\"t\": 0.3, \"touch\": 0, \"phase\": \"ended\", \"x\": 300, \"y\": 400}\n"
      "{\"t\": 0.5, \"key\": \"back\"}\n");

  const MeteorsRun run = Run(script);

  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  EXPECT_NE(run.out.find("\"frames\":90"), std::string::npos) << run.out;
}

struct BadScript {
  const char* what;
  std::string text;
  int line;
};

TEST_F(ScriptedInputRunTest, ABadScriptStopsTheRunNamingFileAndLine) {
  // In the last case 1e39 is a valid JSON number but lies above the largest float, about 3.4e38.
  const BadScript cases[] = {
      {"malformed JSON", "{\"t\": 0.1, \"key\": \"back\"}\n{\"t\": 0.2,\n", 2},
      {"unknown key", "{\"t\": 0.1, \"key\": \"back\", \"speed\": 3}\n", 1},
      {"time going backwards",
       "{\"t\": 0.5, \"key\": \"back\"}\n\n{\"t\": 0.2, \"key\": \"back\"}\n", 3},
      {"moving a finger that is not down",
       "{\"t\": 0.1, \"touch\": 4, \"phase\": \"moved\", \"x\": 1, \"y\": 1}\n", 1},
      {"a coordinate beyond a float",
       "{\"t\": 0.1, \"key\": \"back\"}\n"
       "{\"t\": 0.2, \"touch\": 0, \"phase\": \"began\", \"x\": 270, \"y\": 1e39}\n",
       2},
  };
  for (const BadScript& bad : cases) {
    const std::string script = WriteScript(bad.text);

    const MeteorsRun run = Run(script);

    EXPECT_EQ(run.exitCode, 1) << bad.what;
    ASSERT_EQ(run.ErrLines().size(), 1u) << bad.what << ": " << run.err;
    const std::string place = script + ":" + std::to_string(bad.line) + ": ";
    // rfind with position 0 can match only at the start, so the error line must begin with the
    // path and line number.
    EXPECT_EQ(run.ErrLines()[0].rfind(place, 0), 0u) << bad.what << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << bad.what << ": a failed run prints no statistics";
  }
}

TEST_F(ScriptedInputRunTest, AMissingScriptIsNamed) {
  const std::string script = (scratch_ / "absent.jsonl").string();

  const MeteorsRun run = Run(script);

  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  // With no file there is no line to name, so the message follows the path directly.
  EXPECT_EQ(run.ErrLines()[0].rfind(script + ": ", 0), 0u) << run.err;
}

}  // namespace
}  // namespace meteors
