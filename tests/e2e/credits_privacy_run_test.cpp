#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/meteors_process.h"

namespace meteors {
namespace {

using nlohmann::json;

// Screen pixels of the 540 x 960 headless screen, y downwards: the credits screen's privacy
// control, then the back key.
constexpr const char* kPrivacyThenBack =
    "{\"t\": 0.2, \"touch\": 0, \"phase\": \"began\", \"x\": 270, \"y\": 788}\n"
    "{\"t\": 0.25, \"touch\": 0, \"phase\": \"ended\", \"x\": 270, \"y\": 788}\n"
    "{\"t\": 0.5, \"key\": \"back\"}\n";

// A copy of the game's assets in a folder of its own, with a space in its name: the page
// handed to the browser is the copy's, found where this run reads its assets.
TEST(CreditsPrivacyRunTest, ThePrivacyControlOpensThePageOfTheAssetsTheRunUses) {
  TempDir scratch;
  const std::filesystem::path assets = scratch / "game assets";
  std::filesystem::copy(METEORS_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
  const std::string script = (scratch / "input.jsonl").string();
  std::ofstream(script) << kPrivacyThenBack;
  const std::string trace = (scratch / "trace.jsonl").string();

  const MeteorsRun run = RunMeteors({"--headless", "--assets", assets.string(), "--data-dir",
                                     (scratch / "data").string(), "--scene", "Credits", "--seconds",
                                     "1", "--input", script, "--trace", trace});

  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> logs;
  std::vector<json> scenes;
  std::ifstream file(trace);
  for (std::string line; std::getline(file, line);) {
    const json record = json::parse(line);
    if (record.value("event", "") == "log") logs.push_back(record["text"]);
    if (record.value("event", "") == "scene") scenes.push_back(record["name"]);
  }
  const std::string page = "file://" + std::filesystem::canonical(scratch.Path()).string() +
                           "/game%20assets/web/privacy_policy.html";
  EXPECT_EQ(logs, (std::vector<std::string>{"headless run: not opening the web address " + page}));
  EXPECT_EQ(scenes, (std::vector<json>{"Credits", "MainMenu"}));
}

}  // namespace
}  // namespace meteors
