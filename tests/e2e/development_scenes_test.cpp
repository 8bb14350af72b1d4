/*
 * Reads the scene names from the real project.json and starts both programs on each with the same
 * arguments, so a scene added there is checked with no change here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/meteors_process.h"

namespace meteors {
namespace {

// Every development scene: the player's program refuses it with one line, and the
// development program runs it.
TEST(DevelopmentScenesTest, OnlyTheDevelopmentProgramOpensThem) {
  const nlohmann::json project =
      nlohmann::json::parse(std::ifstream(std::string(METEORS_ASSETS_DIR) + "/project.json"));
  // An empty list would leave the loop below with nothing to check, and the test would pass.
  ASSERT_FALSE(project.at("developmentScenes").empty());
  for (const nlohmann::json& entry : project.at("developmentScenes")) {
    const std::string scene = entry.get<std::string>();
    SCOPED_TRACE(scene);
    TempDir data;
    const std::vector<std::string> arguments{
        "--headless", "--data-dir", data.Path().string(), "--scene", scene, "--frames", "3"};

    const MeteorsRun player = RunMeteors(arguments);
    // The player's program answers with 1 here, not with the 2 that a bad option value gives.
    EXPECT_EQ(player.exitCode, 1);
    ASSERT_EQ(player.ErrLines().size(), 1u) << player.err;
    EXPECT_EQ(player.ErrLines()[0].rfind("meteors: unknown scene '" + scene + "'", 0), 0u)
        << player.err;

    const MeteorsRun development = RunBinary(METEORS_DEV_BINARY, arguments);
    EXPECT_EQ(development.exitCode, 0) << development.err;
  }
}

}  // namespace
}  // namespace meteors
