/*
 * Drives HeadlessLoop over a real engine and checks where the run stops, then checks the figures
 * RunStats draws from frame times. Each run gets its own Harness and a RunLimit made of optional
 * frames and seconds; the count that Run returns must agree with the clock and the statistics.
 */
#include "app/headless_loop.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/frame_runner.h"
#include "app/run_stats.h"
#include "platform/runtime/engine.h"
#include "platform/scene/component.h"
#include "platform/services/platform_services.h"
#include "platform/storage/settings_store.h"
#include "support/services_in_world.h"
#include "support/test_services_setup.h"

namespace meteors {
namespace {

// What a frame runner needs around the engine.
struct Harness {
  // Members are built in the order written, and each initializer uses members above it, so the
  // order must stay.
  Engine engine;
  SettingsStore settings = SettingsStore::InMemory();
  PlatformServices services{settings, engine.GetClock(), testing::TestServicesSetup()};
  testing::ServicesInWorld servicesInWorld{engine, services};
  RunStats stats;
  FrameRunner frames{engine, services.GetApplication(), stats, nullptr};
};

struct LimitCase {
  std::optional<long> frames;
  std::optional<double> seconds;
  // Seconds count in sixtieths and a part of a frame rounds up: 0.01 s is 0.6 of a frame and runs
  // 1. With both limits the smaller wins: 100 frames and 1 s give 60.
  long expectedFrames;
};

TEST(HeadlessLoopTest, RunsUntilTheFirstLimitReached) {
  const LimitCase cases[] = {
      {600, std::nullopt, 600},  {0, std::nullopt, 0},    {std::nullopt, 1.0, 60},
      {std::nullopt, 10.0, 600}, {std::nullopt, 0.5, 30}, {std::nullopt, 0.01, 1},
      {std::nullopt, 0.0, 0},    {100, 1.0, 60},          {30, 1.0, 30},
  };
  for (const LimitCase& limit : cases) {
    Harness run;
    Engine& engine = run.engine;
    RunStats& stats = run.stats;
    HeadlessLoop loop(RunLimit(limit.frames, limit.seconds));
    EXPECT_EQ(loop.Run(run.frames), limit.expectedFrames)
        << limit.frames.value_or(-1) << " frames, " << limit.seconds.value_or(-1) << " s";
    EXPECT_EQ(engine.GetClock().FrameCount(), limit.expectedFrames);
    EXPECT_EQ(stats.Frames(), limit.expectedFrames);
    EXPECT_NEAR(engine.GetClock().UnscaledTime(), limit.expectedFrames / 60.0, 1e-9);
  }
}

// Asks the application to quit from inside a frame, as the title screen's quit button does.
class Quitter : public Component {
 public:
  void OnFrame() override {
    // Counting before comparing makes the 42nd call the one that asks, and equality makes it ask
    // once.
    if (++frames == quitAt) GetServices().GetApplication().Quit();
  }
  int quitAt = 0;
  int frames = 0;
};

TEST(HeadlessLoopTest, AQuitRequestEndsTheRunAfterThatFrame) {
  // Without a limit, only the quit can end the run.
  for (const std::optional<long> limit : {std::optional<long>(1000), std::optional<long>()}) {
    Harness run;
    HeadlessLoop loop(RunLimit(limit, std::nullopt));
    auto* quitter = run.engine.GetWorld().CreateObject("Quitter").AddComponent<Quitter>();
    quitter->quitAt = 42;
    EXPECT_EQ(loop.Run(run.frames), 42);
    EXPECT_EQ(quitter->frames, 42);
  }
}

TEST(RunStatsTest, PercentilesUseTheNearestRank) {
  RunStats stats;
  EXPECT_EQ(stats.FrameMsMedian(), 0);
  // Added from slowest to fastest, so the percentiles can't rely on arrival order. The median is
  // the 50th of 100 values, not 50.5.
  for (int ms = 100; ms >= 1; --ms) stats.AddFrame(ms);
  EXPECT_EQ(stats.Frames(), 100);
  EXPECT_EQ(stats.FrameMsMedian(), 50);
  EXPECT_EQ(stats.FrameMsP99(), 99);
  EXPECT_EQ(stats.FrameMsPercentile(1.0), 100);
}

TEST(RunStatsTest, OnlyTheLastSamplesCount) {
  RunStats stats;
  stats.AddFrame(1000);
  // Exactly enough samples to push the 1000 ms frame out of the window.
  for (std::size_t i = 0; i < RunStats::kFrameSamples; ++i) stats.AddFrame(2);
  EXPECT_EQ(stats.Frames(), static_cast<long>(RunStats::kFrameSamples) + 1);
  EXPECT_EQ(stats.FrameMsPercentile(1.0), 2);
  // The slowest frame is kept whatever came after it.
  EXPECT_EQ(stats.FrameMsMax(), 1000);
}

}  // namespace
}  // namespace meteors
