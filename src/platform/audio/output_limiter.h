#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace meteors {

// The last stage of the sound output. The mixed samples get a fixed gain, and whatever
// would then rise over the ceiling is turned down just enough: the limiter looks
// kLookAheadFrames ahead (the output is that much late), lowers its gain smoothly before a
// peak arrives and lets it back up over the release time. Every channel of a frame gets the
// same gain, so the sounds keep their places. What stays under the ceiling passes with the
// gain alone.
//
// Made for the audio thread: Process allocates nothing and costs a few operations a sample.
class OutputLimiter {
 public:
  static constexpr int kMaxChannels = 8;
  // 1.5 ms at 44.1 kHz: long enough for a smooth turn-down, too short to hear the delay.
  static constexpr int kLookAheadFrames = 64;

  struct Settings {
    float gain = 1;
    // The highest output, as a fraction of full scale.
    float ceiling = 1;
    // The time constant of the gain's way back up after a peak.
    float releaseSeconds = 0.1f;
  };

  // `channels` is clamped into 1 to kMaxChannels.
  OutputLimiter(int channels, int sampleRate, const Settings& settings);

  // Limits interleaved signed 16-bit samples in place, a whole number of frames; calls
  // follow on from each other as one stream.
  void Process(std::span<std::int16_t> samples);

 private:
  static constexpr int kWindow = kLookAheadFrames + 1;

  // The lowest gain any frame of the look-ahead window needs, kept as a queue of rising
  // values from which older or higher ones drop out.
  void PushNeeded(float needed);
  float LowestNeeded() const { return lowest_[lowestHead_]; }

  int channels_;
  float gain_;
  float ceiling_;
  float releaseStep_;

  std::array<float, kWindow * kMaxChannels> delayed_{};
  int delayPosition_ = 0;

  std::array<float, kWindow> lowest_{};
  std::array<std::uint64_t, kWindow> lowestFrame_{};
  int lowestHead_ = 0;
  int lowestCount_ = 0;
  std::uint64_t frame_ = 0;

  float released_ = 1;
  // The released gains of the window, whose mean is the gain applied: the turn-down spreads
  // over the whole look-ahead instead of coming at once.
  std::array<float, kWindow> recent_;
  double recentSum_ = kWindow;
  int recentPosition_ = 0;
};

}  // namespace meteors
