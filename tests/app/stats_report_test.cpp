/*
 * Fills a report, writes it as JSON and compares the parsed result as a whole with the expected
 * object, so that a missing, extra or misspelt key fails just as a wrong value does.
 */
#include "app/stats_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace meteors {
namespace {

TEST(StatsReportTest, EveryFigureIsWrittenUnderItsName) {
  StatsReport report;
  // The values all differ, so two figures written under each other's names would show.
  report.frames = 600;
  report.gameSeconds = 9.5;
  report.unscaledSeconds = 10;
  // The fractions used here are sums of halves and quarters, which binary holds exactly, so no
  // tolerance is needed.
  report.wallMs = 420.5;
  report.startMs = 80.25;
  report.frameMsMedian = 0.5;
  report.frameMsP99 = 1.5;
  report.frameMsMax = 12.75;
  report.peakRssKb = 51200;
  report.objectsCreated = 310;
  report.objectsAlive = 120;
  report.score = 450;
  report.highScore = 900;
  report.wave = 4;
  report.stars = 23;
  report.levelStars = 8;
  report.scene = "Level";
  report.seed = 42;

  const nlohmann::json json = nlohmann::json::parse(report.ToJson());
  // The order of keys does not count, and nlohmann::json compares integers with floating-point
  // numbers by value, so 10 equals 10.0.
  EXPECT_EQ(json, nlohmann::json({{"frames", 600},
                                  {"gameSeconds", 9.5},
                                  {"unscaledSeconds", 10},
                                  {"wallMs", 420.5},
                                  {"startMs", 80.25},
                                  {"frameMsMedian", 0.5},
                                  {"frameMsP99", 1.5},
                                  {"frameMsMax", 12.75},
                                  {"peakRssKb", 51200},
                                  {"objectsCreated", 310},
                                  {"objectsAlive", 120},
                                  {"score", 450},
                                  {"highScore", 900},
                                  {"wave", 4},
                                  {"stars", 23},
                                  {"levelStars", 8},
                                  {"scene", "Level"},
                                  {"seed", 42}}));
}

}  // namespace
}  // namespace meteors
