#pragma once

// A music loop being made: what is added past its end wraps round to its start, and
// effects run round it until they settle, so its last sample leads into its first just as
// any sample leads into the next and the loop plays on without a seam.

#include <cstddef>

#include "sound_synth/synth.h"

namespace meteors::tools {

class LoopBuffer {
 public:
  // `length` samples at kSampleRate.
  explicit LoopBuffer(std::size_t length);

  [[nodiscard]] std::size_t size() const { return samples_.size(); }
  [[nodiscard]] const Samples& samples() const { return samples_; }

  // Adds `sound(t)` for t in seconds from 0 to `seconds`, starting at sample `start`;
  // whatever runs past the end goes on from the loop's start.
  template <class Sound>
  void add(std::size_t start, double seconds, Sound&& sound) {
    const std::size_t count = secondsToSamples(seconds);
    for (std::size_t i = 0; i < count; ++i) {
      samples_[(start + i) % samples_.size()] += static_cast<float>(sound(sampleTime(i)));
    }
  }

  void mix(const LoopBuffer& other, double gain);

  // Runs `process` (a sample in, a sample out, keeping its own state) round the loop twice
  // and keeps the second pass: effects with a fading memory (filters, echoes) then carry
  // the loop's end over into its start. Memories longer than the loop are not settled.
  template <class Process>
  void processRound(Process&& process) {
    const Samples input = samples_;
    for (float s : input) {
      static_cast<void>(process(static_cast<double>(s)));
    }
    for (std::size_t i = 0; i < input.size(); ++i) {
      samples_[i] = static_cast<float>(process(static_cast<double>(input[i])));
    }
  }

  // The loop at half the sample rate: low-passed below the new Nyquist frequency round the
  // loop, then every second sample. The length must be even.
  [[nodiscard]] Samples halfRate() const;

 private:
  Samples samples_;
};

}  // namespace meteors::tools
