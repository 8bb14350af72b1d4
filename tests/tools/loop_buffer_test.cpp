#include "sound_synth/loop_buffer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "support/case_name.h"

namespace meteors::tools {
namespace {

TEST(LoopBufferTest, WhatRunsPastTheEndGoesOnFromTheStart) {
  LoopBuffer loop(10);
  loop.add(7, sampleTime(5), [](double t) { return std::round(t * kSampleRate) + 1; });
  EXPECT_THAT(loop.samples(), ::testing::ElementsAre(4, 5, 0, 0, 0, 0, 0, 1, 2, 3));
}

TEST(LoopBufferTest, AnEffectRunRoundTheLoopCarriesItsEndIntoItsStart) {
  // Ten periods of a square wave through a low-pass: the filter's memory of the last
  // period must be there at the start of the first, as it is at every other period.
  constexpr std::size_t kPeriod = 100;
  LoopBuffer loop(10 * kPeriod);
  loop.add(0, sampleTime(loop.size()), [](double t) {
    return std::lround(t * kSampleRate) % kPeriod < kPeriod / 2 ? 1.0 : -1.0;
  });
  OnePoleLowPass filter;
  filter.setCutoff(300.0);

  loop.processRound([&filter](double x) { return filter.process(x); });

  const Samples& out = loop.samples();
  EXPECT_NEAR(out[0], out[kPeriod], 1e-6);
  EXPECT_NEAR(out.back(), out[kPeriod - 1], 1e-6);
  EXPECT_LT(out[0], 0.0f) << "the start still falls from the end's low half towards the high";
}

struct HalfRateCase {
  const char* name;
  double hz;
  double lowest;
  double highest;
};

class LoopBufferHalfRateTest : public ::testing::TestWithParam<HalfRateCase> {};

TEST_P(LoopBufferHalfRateTest, KeepsWhatTheHalfRateCanCarryAndDropsTheRest) {
  LoopBuffer loop(static_cast<std::size_t>(kSampleRate));  // whole periods of every tone
  const double hz = GetParam().hz;
  loop.add(0, 1.0, [hz](double t) { return std::sin(2.0 * kPi * hz * t); });

  const Samples half = loop.halfRate();

  ASSERT_EQ(half.size(), loop.size() / 2);
  float peak = 0;
  for (float s : half) peak = std::max(peak, std::abs(s));
  EXPECT_GE(peak, GetParam().lowest);
  EXPECT_LE(peak, GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(Tones, LoopBufferHalfRateTest,
                         ::testing::Values(HalfRateCase{"ABassNote", 110.0, 0.99, 1.01},
                                           HalfRateCase{"ABellPartial", 6000.0, 0.99, 1.01},
                                           HalfRateCase{"HissAboveTheNewNyquistFrequency", 13000.0,
                                                        0.0, 0.003}),
                         CaseName());

TEST(LoopBufferTest, HalvingTheRateRunsRoundTheLoopToo) {
  // 1050 Hz: 21 samples a period at the half rate, a whole number of periods in the loop.
  constexpr std::size_t kHalfPeriod = 21;
  LoopBuffer loop(static_cast<std::size_t>(kSampleRate));
  loop.add(0, 1.0, [](double t) { return std::sin(2.0 * kPi * 1050.0 * t); });

  const Samples half = loop.halfRate();

  EXPECT_NEAR(half.front(), half[kHalfPeriod], 1e-4);
  EXPECT_NEAR(half.back(), half[kHalfPeriod - 1], 1e-4);
}

TEST(LoopBufferTest, HalvingTheRateWantsAnEvenLength) {
  EXPECT_THROW(static_cast<void>(LoopBuffer(44101).halfRate()), std::invalid_argument);
  EXPECT_THROW(LoopBuffer(0), std::invalid_argument);
}

}  // namespace
}  // namespace meteors::tools
