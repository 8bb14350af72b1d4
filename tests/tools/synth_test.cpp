/*
 * Checks an envelope's level at chosen times and the repeats an echo makes of one impulse. The
 * envelope tests share the same four stage settings, so the expected levels follow from those
 * numbers. The echo is fed sample by sample from a fresh state.
 */
#include "sound_synth/synth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/case_name.h"

namespace meteors::tools {
namespace {

struct AdsrCase {
  const char* name;
  double seconds;
  double held;
  double level;
};

class AdsrTest : public ::testing::TestWithParam<AdsrCase> {};

// 10 ms attack, 100 ms decay towards half, 200 ms release.
TEST_P(AdsrTest, FollowsItsStages) {
  const Adsr envelope(0.01, 0.1, 0.5, 0.2);
  EXPECT_NEAR(envelope.at(GetParam().seconds, GetParam().held), GetParam().level, 1e-6);
}

// Decay and release are time constants, not durations: 0.2 * ln 2 after letting go at 0.5, the
// level is 0.5 * exp(-ln 2) = 0.25. Letting go at 0.005, half way up the attack, starts the fall
// from 0.5.
INSTANTIATE_TEST_SUITE_P(Stages, AdsrTest,
                         ::testing::Values(AdsrCase{"SilentBeforeTheNote", -0.1, 1.0, 0.0},
                                           AdsrCase{"FullAtTheEndOfTheAttack", 0.01, 1.0, 1.0},
                                           AdsrCase{"OneTimeConstantIntoTheDecay", 0.11, 1.0,
                                                    0.5 + 0.5 * std::exp(-1.0)},
                                           AdsrCase{"AtTheSustainWhileHeldLong", 5.0, 10.0, 0.5},
                                           AdsrCase{"HalvedOneHalfLifeAfterTheRelease",
                                                    10.0 + 0.2 * std::log(2.0), 10.0, 0.25},
                                           AdsrCase{"LetGoDuringTheAttackFallsFromThere",
                                                    0.005 + 0.2, 0.005, 0.5 * std::exp(-1.0)}),
                         CaseName());

TEST(AdsrTest, ItsLengthEndsSixtyDecibelsDown) {
  const Adsr envelope(0.01, 0.1, 0.5, 0.2);
  // The length counts from the note's start, the 2 s held included; sixty decibels down is a
  // factor of 0.001.
  EXPECT_NEAR(envelope.at(envelope.length(2.0), 2.0), 0.5 * 0.001, 1e-6);
}

TEST(EchoTest, RepeatsAnImpulseEveryDelayEachTimeWeakerByTheFeedback) {
  constexpr int kDelay = 20;
  Echo echo(sampleTime(kDelay), 0.5, 18000.0);
  double repeats[4] = {};  // what comes out in each stretch of kDelay samples
  // Integer division sorts the 80 samples into four stretches, and summing allows a repeat to
  // spread within its own.
  for (int i = 0; i < 4 * kDelay; ++i) repeats[i / kDelay] += echo.process(i == 0 ? 1.0 : 0.0);

  EXPECT_EQ(repeats[0], 0.0) << "nothing before the first repeat";
  EXPECT_NEAR(repeats[1], 1.0, 0.01);
  EXPECT_NEAR(repeats[2], 0.5, 0.01);
  EXPECT_NEAR(repeats[3], 0.25, 0.01);
}

}  // namespace
}  // namespace meteors::tools
