/*
 * Checks how the clock turns frames of varying length into fixed physics steps. BeginFrame takes
 * the real length of a frame, limits and scales it, adds it to what earlier frames left over, and
 * returns how many whole steps are due. A caller then announces the steps by index with
 * BeginPhysicsStep and finishes with EndPhysicsSteps, which brings back the time of the frame. The
 * clock is given its durations as arguments, so the results don't depend on how fast the tests
 * run.
 */
#include "platform/time/clock.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace meteors {
namespace {

constexpr double kSixtieth = 1.0 / 60;

// Returns the steps of all frames together. The same clock is used throughout, so a remainder from
// one frame counts towards the next.
int RunFrames(Clock& clock, int frames, double seconds) {
  int steps = 0;
  for (int i = 0; i < frames; ++i) steps += clock.BeginFrame(seconds);
  return steps;
}

struct StepCase {
  const char* name;
  double frameSeconds;
  int frames;
  // The total over all frames, not the steps of a single one.
  int steps;
};

class ClockStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(ClockStepTest, FixedStepsOfGameTimeAccumulateAcrossFrames) {
  const StepCase& c = GetParam();
  Clock clock;
  EXPECT_EQ(RunFrames(clock, c.frames, c.frameSeconds), c.steps);
  EXPECT_NEAR(clock.GameTime(), c.frames * c.frameSeconds, 1e-9);
}

// One step is 0.02 s. A frame of 1/60 s is too short for one, two frames make 0.033 s and give
// one, and sixty frames make 1 s and give 50.
INSTANTIATE_TEST_SUITE_P(Frames, ClockStepTest,
                         ::testing::Values(StepCase{"OneFrameAt60Hz", kSixtieth, 1, 0},
                                           StepCase{"TwoFramesAt60Hz", kSixtieth, 2, 1},
                                           StepCase{"SixFramesAt60Hz", kSixtieth, 6, 5},
                                           StepCase{"OneSecondAt60Hz", kSixtieth, 60, 50},
                                           StepCase{"FramesOfOneStep", 0.02, 10, 10},
                                           StepCase{"FramesOfTwoAndAHalfSteps", 0.05, 4, 10},
                                           StepCase{"FramesOfHalfAStep", 0.01, 3, 1},
                                           StepCase{"ThreeFramesAt30Hz", 1.0 / 30, 3, 5}),
                         CaseName());

TEST(ClockTest, StepLengthIsFixedAndGameTimeInsideAStepIsTheStepsOwnTime) {
  Clock clock;
  // Half a step is left over, so the next frame of 0.05 s yields three steps where it would yield
  // two alone.
  clock.BeginFrame(0.01);
  const int steps = clock.BeginFrame(0.05);  // 0.06 s gathered: three steps
  ASSERT_EQ(steps, 3);
  for (int i = 0; i < steps; ++i) {
    clock.BeginPhysicsStep(i);
    // The steps read 0.02, 0.04 and 0.06 although the frame began at 0.01: a step's time follows
    // from the steps done so far and not from the start of the frame.
    EXPECT_NEAR(clock.GameTime(), 0.02 * (i + 1), 1e-12);
    EXPECT_DOUBLE_EQ(clock.DeltaTime(), Clock::kPhysicsStep);
  }
  clock.EndPhysicsSteps();
  EXPECT_NEAR(clock.GameTime(), 0.06, 1e-12);
  EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.05);
}

TEST(ClockTest, TimeScaleZeroStopsGameAndLevelTimeAndStepsButNotFrames) {
  Clock clock;
  RunFrames(clock, 3, 0.015);  // 0.045 s: two steps and 0.005 s gathered
  const double gameTime = clock.GameTime();
  const double levelTime = clock.LevelTime();
  clock.SetTimeScale(0);
  EXPECT_EQ(RunFrames(clock, 10, 0.015), 0);
  EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0);
  EXPECT_DOUBLE_EQ(clock.GameTime(), gameTime);
  EXPECT_DOUBLE_EQ(clock.LevelTime(), levelTime);
  // The 3 frames before the pause and the 10 during it all count, and so does their unscaled time.
  EXPECT_EQ(clock.FrameCount(), 13);
  EXPECT_NEAR(clock.UnscaledTime(), 13 * 0.015, 1e-12);
  EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), 0.015);

  // What was gathered before the pause still counts afterwards.
  clock.SetTimeScale(1);
  // The 0.005 s left from before the pause and this 0.015 s make exactly one step.
  EXPECT_EQ(clock.BeginFrame(0.015), 1);
}

TEST(ClockTest, TimeScaleScalesFrameTimeAndSteps) {
  Clock clock;
  clock.SetTimeScale(0.5);
  // At half speed 0.04 s become 0.02 s of game time, enough for one step and not two.
  EXPECT_EQ(clock.BeginFrame(0.04), 1);
  EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.02);
  EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), 0.04);
  // A negative scale is stored as 0, so game time can stop but not run backwards.
  clock.SetTimeScale(-1);
  EXPECT_DOUBLE_EQ(clock.TimeScale(), 0);
}

TEST(ClockTest, TimeScaleWrittenDuringAFrameTakesEffectFromTheNextFrame) {
  Clock clock;
  clock.BeginFrame(0.02);
  clock.SetTimeScale(0);
  // The running frame keeps the length it was given at its start; the scale is applied in
  // BeginFrame.
  EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.02);
  clock.BeginFrame(0.02);
  EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0);
}

struct CapCase {
  const char* name;
  double physicsStep;
  double maximumFrameTime;
  double frameSeconds;
  int steps;
  // The game time of the frame after the cap, which need not be a whole number of steps.
  double deltaTime;
};

class ClockCapTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(ClockCapTest, ALongFrameCountsAsTheMaximumFrameTime) {
  const CapCase& c = GetParam();
  Clock clock;
  clock.Configure(c.physicsStep, c.maximumFrameTime);
  EXPECT_EQ(clock.BeginFrame(c.frameSeconds), c.steps);
  EXPECT_DOUBLE_EQ(clock.DeltaTime(), c.deltaTime);
  EXPECT_DOUBLE_EQ(clock.GameTime(), c.deltaTime);
  // The cap shortens game time only; unscaled time advances by the full length of the frame.
  EXPECT_DOUBLE_EQ(clock.UnscaledTime(), c.frameSeconds);
}

// In the last case 0.3 s are cut to 0.25 s, which hold 12 whole steps of 0.02 s and leave 0.01 s
// over.
INSTANTIATE_TEST_SUITE_P(Settings, ClockCapTest,
                         ::testing::Values(CapCase{"FrameOverTheCap", 0.02, 0.1, 1.0, 5, 0.1},
                                           CapCase{"FrameAtTheCap", 0.02, 0.1, 0.1, 5, 0.1},
                                           CapCase{"ShorterStepAndCap", 0.01, 0.05, 2.0, 5, 0.05},
                                           CapCase{"CapBetweenSteps", 0.02, 0.25, 0.3, 12, 0.25}),
                         CaseName());

TEST(ClockTest, ConfigureSetsTheStepAndKeepsDefaultsForValuesThatAreNotPositive) {
  Clock clock;
  EXPECT_DOUBLE_EQ(clock.PhysicsStep(), Clock::kPhysicsStep);
  EXPECT_DOUBLE_EQ(clock.MaximumFrameTime(), Clock::kMaxFrameTime);
  clock.Configure(0.01, 0);
  EXPECT_DOUBLE_EQ(clock.PhysicsStep(), 0.01);
  EXPECT_DOUBLE_EQ(clock.MaximumFrameTime(), Clock::kMaxFrameTime);
  // The step stays at the 0.01 set before and does not return to the default: a value that is not
  // positive leaves the current setting alone.
  clock.Configure(-1, 0.2);
  EXPECT_DOUBLE_EQ(clock.PhysicsStep(), 0.01);
  EXPECT_DOUBLE_EQ(clock.MaximumFrameTime(), 0.2);

  // 0.035 s hold three steps of 0.01 s; with the default step there would be one.
  EXPECT_EQ(clock.BeginFrame(0.035), 3);
  clock.BeginPhysicsStep(0);
  EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.01);
}

TEST(ClockTest, LevelTimeRestartsWhileGameTimeGoesOn) {
  Clock clock;
  // 30 frames make 0.5 s before the restart and the 15 after it 0.25 s, so level time ends at 0.25
  // and game time at 0.75.
  RunFrames(clock, 30, kSixtieth);
  clock.RestartLevelTime();
  EXPECT_DOUBLE_EQ(clock.LevelTime(), 0);
  RunFrames(clock, 15, kSixtieth);
  EXPECT_NEAR(clock.LevelTime(), 0.25, 1e-12);
  EXPECT_NEAR(clock.GameTime(), 0.75, 1e-12);
}

TEST(ClockTest, ANegativeFrameLengthCountsAsNone) {
  Clock clock;
  // Time never goes back: a negative length leaves both the scaled and the unscaled clock at 0.
  EXPECT_EQ(clock.BeginFrame(-0.5), 0);
  EXPECT_DOUBLE_EQ(clock.GameTime(), 0);
  EXPECT_DOUBLE_EQ(clock.UnscaledTime(), 0);
}

}  // namespace
}  // namespace meteors
