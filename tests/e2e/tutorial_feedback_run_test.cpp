#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/copied_assets.h"
#include "e2e/meteors_process.h"

namespace meteors {
namespace {

using nlohmann::json;

// Takes the objects of that name out of the tree, wherever they are.
void RemoveObjects(json& objects, const std::string& name) {
  for (auto it = objects.begin(); it != objects.end();) {
    if (it->value("name", "") == name) {
      it = objects.erase(it);
      continue;
    }
    if (it->contains("children")) RemoveObjects((*it)["children"], name);
    ++it;
  }
}

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// The frames at which the tutorial's panels come and go, in order.
std::vector<long> PanelChanges(const std::vector<std::string>& trace) {
  std::vector<long> frames;
  bool shown = false;
  for (const std::string& line : trace) {
    const json record = json::parse(line);
    if (record.contains("event") || record["panel"] == shown) continue;
    shown = record["panel"];
    frames.push_back(record["frame"]);
  }
  return frames;
}

// The bot's tutorial, which passes every scenario and fails one once, with and without the
// words that follow a try and the hand on the first panel: they only draw, so the run is
// the same to the frame, objects and events included.
TEST(TutorialFeedbackRunTest, TheWordsAndTheHandLeaveEveryFrameOfTheTutorialAsItWas) {
  CopiedAssets bare;
  json scene = bare.Read("scenes/Tutorial.json");
  for (const char* name : {"Outcome Message", "Tutorial Hand"})
    RemoveObjects(scene["objects"], name);
  bare.Write("scenes/Tutorial.json", scene);
  ASSERT_EQ(scene.dump().find("TutorialOutcomeController"), std::string::npos);
  ASSERT_EQ(scene.dump().find("TutorialHand"), std::string::npos);

  TempDir scratch;
  const auto run = [&](const std::vector<std::string>& assets, const std::string& name) {
    std::vector<std::string> arguments{
        "--headless", "--data-dir", (scratch / (name + "-data")).string(),
        "--scene",    "Tutorial",   "--autoplay",
        "--seed",     "5",          "--seconds",
        "55",         "--trace",    (scratch / (name + ".jsonl")).string()};
    arguments.insert(arguments.end(), assets.begin(), assets.end());
    const MeteorsRun result = RunMeteors(arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return Lines((scratch / (name + ".jsonl")).string());
  };
  const std::vector<std::string> with = run({}, "with");
  const std::vector<std::string> without = run({"--assets", bare.Path()}, "without");

  EXPECT_EQ(PanelChanges(with).size(), 14u) << "seven panels shown and closed";
  ASSERT_EQ(with.size(), without.size());
  for (std::size_t i = 0; i < with.size(); ++i) {
    ASSERT_EQ(with[i], without[i]) << "trace line " << i + 1;
  }
}

}  // namespace
}  // namespace meteors
