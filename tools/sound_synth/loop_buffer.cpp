/*
 * Builds, mixes and downsamples sample loops whose end runs on into their start. The constructor
 * fixes the length, mix adds another loop of that length, and halfRate filters round the seam
 * before dropping every second sample.
 */
#include "sound_synth/loop_buffer.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace meteors::tools {

namespace {

// A Blackman-windowed sinc low-pass: flat to about 8.5 kHz, far down by 11.025 kHz, the
// Nyquist frequency at half of kSampleRate.
constexpr int kHalfTaps = 48;
constexpr double kCutoffHz = 10000.0;

std::array<double, 2 * kHalfTaps + 1> halfRateTaps() {
  std::array<double, 2 * kHalfTaps + 1> taps{};
  const double fc = kCutoffHz / kSampleRate;
  double sum = 0.0;
  for (int k = -kHalfTaps; k <= kHalfTaps; ++k) {
    // At k = 0 the formula would divide zero by zero, so its limit, 2 * fc, is used.
    const double sinc = k == 0 ? 2.0 * fc : std::sin(2.0 * kPi * fc * k) / (kPi * k);
    const double x = static_cast<double>(k + kHalfTaps) / (2 * kHalfTaps);
    // The window falls to 0.42 - 0.5 + 0.08 = 0 at both ends and reaches 1 in the middle, which
    // fades the cut-off sinc out smoothly.
    const double window = 0.42 - 0.5 * std::cos(2.0 * kPi * x) + 0.08 * std::cos(4.0 * kPi * x);
    taps[static_cast<std::size_t>(k + kHalfTaps)] = sinc * window;
    sum += sinc * window;
  }
  for (double& tap : taps) {
    tap /= sum;  // unit gain at 0 Hz
  }
  return taps;
}

}  // namespace

LoopBuffer::LoopBuffer(std::size_t length) : samples_(length, 0.0f) {
  // An empty loop would make add take a remainder by zero.
  if (length == 0) {
    throw std::invalid_argument("LoopBuffer: a loop needs samples");
  }
}

void LoopBuffer::mix(const LoopBuffer& other, double gain) {
  if (other.size() != size()) {
    throw std::invalid_argument("LoopBuffer: mixing loops of different lengths");
  }
  // Sums are not clamped, so they may leave [-1, 1].
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    samples_[i] += static_cast<float>(gain * other.samples_[i]);
  }
}

Samples LoopBuffer::halfRate() const {
  // An even length keeps the two-sample step unbroken across the seam.
  if (samples_.size() % 2 != 0 || samples_.size() < 2 * kHalfTaps) {
    throw std::invalid_argument("LoopBuffer: halving the rate of an odd or very short loop");
  }
  // Computed on the first call and reused afterwards.
  static const auto taps = halfRateTaps();
  const std::size_t n = samples_.size();
  Samples out(n / 2);
  for (std::size_t o = 0; o < out.size(); ++o) {
    double sum = 0.0;
    for (int k = -kHalfTaps; k <= kHalfTaps; ++k) {
      // Adding n keeps the index positive; the modulo wraps it round the loop.
      const std::size_t at = (2 * o + n - kHalfTaps + static_cast<std::size_t>(k + kHalfTaps)) % n;
      sum += taps[static_cast<std::size_t>(k + kHalfTaps)] * samples_[at];
    }
    out[o] = static_cast<float>(sum);
  }
  return out;
}

}  // namespace meteors::tools
