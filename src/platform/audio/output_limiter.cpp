#include "platform/audio/output_limiter.h"

#include <algorithm>
#include <cmath>

namespace meteors {

namespace {

constexpr float kFullScale = 32768;
constexpr float kHighest = 32767;

}  // namespace

OutputLimiter::OutputLimiter(int channels, int sampleRate, const Settings& settings)
    : channels_(std::clamp(channels, 1, kMaxChannels)),
      gain_(settings.gain),
      ceiling_(std::min(settings.ceiling, 1.0f)),
      releaseStep_(static_cast<float>(
          1 - std::exp(-1 / (std::max(settings.releaseSeconds, 1e-4f) * sampleRate)))) {
  recent_.fill(1);
}

void OutputLimiter::PushNeeded(float needed) {
  // Ties count as higher: the newer of two equal values outlives the older.
  while (lowestCount_ > 0) {
    const int back = (lowestHead_ + lowestCount_ - 1) % kWindow;
    if (lowest_[back] < needed) break;
    --lowestCount_;
  }
  const int slot = (lowestHead_ + lowestCount_) % kWindow;
  lowest_[slot] = needed;
  lowestFrame_[slot] = frame_;
  ++lowestCount_;
  if (frame_ - lowestFrame_[lowestHead_] >= kWindow) {
    lowestHead_ = (lowestHead_ + 1) % kWindow;
    --lowestCount_;
  }
}

void OutputLimiter::Process(std::span<std::int16_t> samples) {
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels_);
  for (std::size_t f = 0; f < frames; ++f) {
    std::int16_t* frame = samples.data() + f * static_cast<std::size_t>(channels_);
    float* slot = delayed_.data() + delayPosition_ * kMaxChannels;
    float* oldest = delayed_.data() + ((delayPosition_ + 1) % kWindow) * kMaxChannels;
    delayPosition_ = (delayPosition_ + 1) % kWindow;

    float peak = 0;
    for (int c = 0; c < channels_; ++c) {
      slot[c] = frame[c] / kFullScale * gain_;
      peak = std::max(peak, std::abs(slot[c]));
    }
    PushNeeded(peak > ceiling_ ? ceiling_ / peak : 1);
    ++frame_;

    // Down at once to what the window needs (the mean below smooths it), up slowly.
    const float needed = LowestNeeded();
    released_ = needed < released_ ? needed : released_ + (needed - released_) * releaseStep_;
    recentSum_ += released_ - recent_[recentPosition_];
    recent_[recentPosition_] = released_;
    recentPosition_ = (recentPosition_ + 1) % kWindow;
    // Every gain in the window is at most what the oldest frame needs, so is their mean.
    const float applied = static_cast<float>(recentSum_ / kWindow);
    const float highest = std::min(ceiling_ * kFullScale, kHighest);
    for (int c = 0; c < channels_; ++c) {
      const float out = std::clamp(oldest[c] * applied * kFullScale, -highest, highest);
      frame[c] = static_cast<std::int16_t>(std::lround(out));
    }
  }
}

}  // namespace meteors
