#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace meteors {

// What --stats prints at exit: one JSON object on one line.
struct StatsReport {
  long frames = 0;
  double gameSeconds = 0;
  double unscaledSeconds = 0;
  // The whole run, start-up included; startMs is the start-up alone (project, first scene).
  double wallMs = 0;
  double startMs = 0;
  double frameMsMedian = 0;
  double frameMsP99 = 0;
  double frameMsMax = 0;
  long peakRssKb = 0;
  std::size_t objectsCreated = 0;
  std::size_t objectsAlive = 0;
  int score = 0;
  int highScore = 0;
  int wave = 0;
  // The star balance, and the stars collected in the level that was on.
  int stars = 0;
  int levelStars = 0;
  std::string scene;
  std::uint64_t seed = 0;

  std::string ToJson() const;
};

}  // namespace meteors
