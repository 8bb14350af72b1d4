/*
 * Sends made-up signals through the limiter and compares what comes out with what went in. The
 * output runs behind the input by the look-ahead, so a frame put in at `i` is looked for at `i +
 * kLate`. Limited does the work for mono: it takes a copy, runs it through one limiter in pieces
 * and returns it at the same length, which leaves the last `kLate` input frames unheard.
 */
#include "platform/audio/output_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace meteors {
namespace {

using Buffer = std::vector<std::int16_t>;

constexpr int kRate = 44100;
constexpr int kLate = OutputLimiter::kLookAheadFrames;
// Twice the level in, nothing over 0.9 of full scale out, back up within some 50 ms.
constexpr OutputLimiter::Settings kSettings{.gain = 2, .ceiling = 0.9f, .releaseSeconds = 0.01f};
// The exact product is 29491.2, cut to a whole sample.
constexpr int kCeiling = 29491;  // 0.9 of 32768

// Scales by 32767, so that 1.0 still fits into 16 bits; 0.3 becomes 9830.
std::int16_t Level(double fraction) {
  return static_cast<std::int16_t>(std::lround(fraction * 32767));
}

Buffer Sine(int frames, double amplitude, double hz) {
  Buffer out(static_cast<std::size_t>(frames));
  // At 441 Hz a cycle takes 100 frames, so frame 25 reaches the full amplitude.
  for (int i = 0; i < frames; ++i) out[i] = Level(amplitude * std::sin(2 * M_PI * hz * i / kRate));
  return out;
}

// Mono, in the pieces the audio thread would hand over.
Buffer Limited(Buffer samples, std::size_t piece = 1024) {
  OutputLimiter limiter(1, kRate, kSettings);
  for (std::size_t at = 0; at < samples.size(); at += piece) {
    // The last piece may be shorter: 6000 samples in pieces of 1024 end with one of 880, and a
    // longer subspan would reach past the buffer.
    limiter.Process(std::span(samples).subspan(at, std::min(piece, samples.size() - at)));
  }
  return samples;
}

TEST(OutputLimiterTest, AQuietSignalComesOutLateWithTheGainAlone) {
  // With the gain of 2 this peaks at 0.8, under the ceiling of 0.9, so nothing has to be turned
  // down.
  const Buffer in = Sine(4096, 0.4, 440);
  const Buffer out = Limited(in);
  for (int i = 0; i < kLate; ++i) ASSERT_EQ(out[i], 0) << "frame " << i;
  for (std::size_t i = 0; i + kLate < in.size(); ++i) {
    ASSERT_NEAR(out[i + kLate], 2 * in[i], 1) << "frame " << i;
  }
}

struct LoudCase {
  const char* name;
  std::function<Buffer()> signal;
};

class OutputLimiterLoudTest : public ::testing::TestWithParam<LoudCase> {};

TEST_P(OutputLimiterLoudTest, NothingComesOutOverTheCeiling) {
  const Buffer out = Limited(GetParam().signal());
  const auto [low, high] = std::minmax_element(out.begin(), out.end());
  EXPECT_LE(*high, kCeiling);
  EXPECT_GE(*low, -kCeiling);
  // Compared as int, in which -(-32768) still fits. The lower bound fails a limiter that keeps
  // under the ceiling by being far too quiet.
  EXPECT_GT(std::max<int>(*high, -*low), kCeiling - 400) << "turned down no more than needed";
}

INSTANTIATE_TEST_SUITE_P(
    Signals, OutputLimiterLoudTest,
    ::testing::Values(LoudCase{"AFullScaleTone", [] { return Sine(8192, 1.0, 441); }},
                      LoudCase{"TheLowestSampleHeld", [] { return Buffer(4096, -32768); }},
                      LoudCase{"ALoneSpikeInSilence",
                               [] {
                                 Buffer b(4096, 0);
                                 // Doubled this would be 65534, so the gain has to fall to about
                                 // 0.45 for a single frame.
                                 b[2000] = 32767;
                                 return b;
                               }},
                      LoudCase{"ABurstOverQuietMusic",
                               [] {
                                 Buffer b = Sine(8192, 0.2, 220);
                                 const Buffer burst = Sine(1500, 0.95, 1800);
                                 for (std::size_t i = 0; i < burst.size(); ++i) {
                                   // The two tones can add up to 1.15 of full scale, which the
                                   // cast would wrap round to the other sign without the clamp.
                                   b[3000 + i] = static_cast<std::int16_t>(
                                       std::clamp(b[3000 + i] + burst[i], -32768, 32767));
                                 }
                                 return b;
                               }},
                      LoudCase{"SpikesCloserThanTheLookAhead",
                               [] {
                                 Buffer b(4096, Level(0.1));
                                 // The odd step makes `i` even and odd in turn, so the spikes
                                 // alternate in sign: -32768 at 1000, 32767 at 1017.
                                 for (int i = 1000; i < 1400; i += 17)
                                   b[i] = i % 2 ? 32767 : -32768;
                                 return b;
                               }}),
    CaseName());

TEST(OutputLimiterTest, TheGainGoesDownAheadOfAPeakWithoutAStepAndBackUpAfterIt) {
  // A steady level that the gain takes to 0.6, and one loud frame in the middle of it.
  constexpr int kSpike = 2000;
  Buffer in(8000, Level(0.3));
  in[kSpike] = 32767;
  const Buffer out = Limited(in);

  // Past the silent start and long before the spike, so this is the level with the gain alone.
  const int steady = out[kLate + 100];
  EXPECT_NEAR(steady, 2 * Level(0.3), 1);
  EXPECT_LT(out[kSpike + kLate / 2], steady) << "already turned down half the look-ahead before";
  EXPECT_LE(out[kSpike + kLate], kCeiling);
  int biggestStep = 0;
  // Starts one frame after the first sound, as the jump from the silent start to the steady level
  // is no change of gain.
  for (int i = kLate + 1; i < static_cast<int>(out.size()); ++i) {
    // Two steps are left out, the one up into the loud frame and the one back down from it.
    if (i == kSpike + kLate || i == kSpike + kLate + 1) continue;  // the loud frame itself
    biggestStep = std::max(biggestStep, std::abs(out[i] - out[i - 1]));
  }
  // Turning 0.6 down to 0.27 at once would be a step of a third of full scale.
  EXPECT_LT(biggestStep, 328) << "no step over 1 % of full scale";
  EXPECT_NEAR(out.back(), steady, 1) << "back to the gain alone after the release";
}

class OutputLimiterPiecesTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(OutputLimiterPiecesTest, CallsGoOnFromEachOtherAsOneStream) {
  Buffer in = Sine(6000, 0.3, 300);
  const Buffer burst = Sine(700, 0.9, 2500);
  // Replaces part of the quiet tone. The burst would reach 1.8 after the gain, so the limiter is
  // at work in frames 2500 to 3199.
  std::copy(burst.begin(), burst.end(), in.begin() + 2500);
  // The whole signal in a single call is the reference, and the samples must match exactly, so the
  // delay and the gain have to carry over between calls.
  EXPECT_EQ(Limited(in, GetParam()), Limited(in, in.size()));
}

// Each of these sizes puts a boundary inside the burst; with 1024 it falls at frame 3072.
INSTANTIATE_TEST_SUITE_P(PieceSizes, OutputLimiterPiecesTest, ::testing::Values(1, 63, 333, 1024),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           // GoogleTest allows no spaces or punctuation in a test's name, and a
                           // name may not be empty.
                           return "PiecesOf" + std::to_string(info.param) + "Samples";
                         });

TEST(OutputLimiterTest, EveryChannelOfAFrameGetsTheSameGain) {
  // Stereo: a loud left, a quiet right; the right must go down with the left.
  Buffer in;
  for (int i = 0; i < 4096; ++i) {
    in.push_back(Level(0.8));
    in.push_back(Level(0.1));
  }
  OutputLimiter limiter(2, kRate, kSettings);
  Buffer out = in;
  limiter.Process(out);

  // The index of the left sample of frame 3000, late enough for the gain to have settled.
  const std::size_t frame = 2 * 3000;
  EXPECT_LE(out[frame], kCeiling);
  // A gain of its own would leave the right channel at 0.2 beside a left at 0.9, a ratio of 0.22
  // instead of 0.125.
  EXPECT_NEAR(static_cast<double>(out[frame + 1]) / out[frame], 0.1 / 0.8, 0.01);
}

}  // namespace
}  // namespace meteors
