#pragma once

// Small building blocks for the offline sound synthesizer: a seeded noise source,
// oscillators, an attack/decay envelope, simple filters and buffer post-processing.
// Everything is deterministic: the same calls give the same samples on every run.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace meteors::tools {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// Mono samples in [-1, 1].
using Samples = std::vector<float>;

[[nodiscard]] std::size_t secondsToSamples(double seconds);
[[nodiscard]] double sampleTime(std::size_t index);  // seconds at a sample index

// Exponential interpolation from `from` to `to` as `progress` goes 0..1 (clamped);
// the natural shape for pitch and cutoff sweeps.
[[nodiscard]] double expSweep(double from, double to, double progress);

// Converts decibels relative to full scale into a linear gain.
[[nodiscard]] double dbToGain(double db);

// The frequency of a MIDI note number: 69 is A4 at 440 Hz, 60 middle C.
[[nodiscard]] double noteFrequency(int midiNote);

// Xorshift32 white noise with a fixed seed: no global state, no std::random_device.
class NoiseGenerator {
 public:
  explicit NoiseGenerator(std::uint32_t seed);
  [[nodiscard]] double uniform();  // [0, 1)
  [[nodiscard]] double next();     // [-1, 1)

 private:
  std::uint32_t state_;
};

enum class Waveform {
  Sine,
  SoftSquare,  // odd harmonics 1/n, band-limited
  SoftSaw,     // all harmonics 1/n, band-limited
};

// Phase-accumulating oscillator, so the frequency may change every sample without clicks.
// The square and saw are summed from a few harmonics kept below Nyquist (no aliasing).
class Oscillator {
 public:
  explicit Oscillator(Waveform waveform = Waveform::Sine, int maxHarmonics = 8);
  [[nodiscard]] double next(double frequencyHz);

 private:
  Waveform waveform_;
  int maxHarmonics_;
  double phase_ = 0.0;  // cycles, [0, 1)
};

// Attack then exponential decay: rises over `attack` seconds (smooth curve), then falls
// with time constant `decay` seconds. Zero before t = 0.
class Envelope {
 public:
  Envelope(double attackSeconds, double decaySeconds);
  [[nodiscard]] double at(double seconds) const;

 private:
  double attack_;
  double decay_;
};

// A held note's loudness: a smooth rise over `attack`, an exponential fall with time
// constant `decay` towards `sustain` while held, then an exponential release with time
// constant `release` from wherever the note was let go.
class Adsr {
 public:
  Adsr(double attackSeconds, double decaySeconds, double sustain, double releaseSeconds);
  [[nodiscard]] double at(double seconds, double heldSeconds) const;
  // How long a note held for `heldSeconds` sounds until it is 60 dB down.
  [[nodiscard]] double length(double heldSeconds) const;

 private:
  [[nodiscard]] double whileHeld(double seconds) const;

  double attack_;
  double decay_;
  double sustain_;
  double release_;
};

// First-order low-pass; the cutoff may be changed between samples.
class OnePoleLowPass {
 public:
  void setCutoff(double hz);
  [[nodiscard]] double process(double input);

 private:
  double coefficient_ = 1.0;
  double state_ = 0.0;
};

// First-order high-pass (also a DC blocker at low cutoffs).
class OnePoleHighPass {
 public:
  void setCutoff(double hz);
  [[nodiscard]] double process(double input);

 private:
  double coefficient_ = 0.0;
  double previousInput_ = 0.0;
  double previousOutput_ = 0.0;
};

// Two-pole state-variable filter (trapezoidal form, stable under fast cutoff sweeps).
class StateVariableFilter {
 public:
  struct Output {
    double low;
    double band;
    double high;
  };

  void set(double cutoffHz, double q);
  [[nodiscard]] Output process(double input);

 private:
  double a1_ = 0.0;
  double a2_ = 0.0;
  double a3_ = 0.0;
  double k_ = 1.0;
  double ic1_ = 0.0;
  double ic2_ = 0.0;
};

// A feedback echo: gives back only the repeats, every `delaySeconds`, each `feedback` times
// the last and duller for the low-pass at `dampingHz` in the loop.
class Echo {
 public:
  Echo(double delaySeconds, double feedback, double dampingHz);
  [[nodiscard]] double process(double input);

 private:
  std::vector<double> line_;
  std::size_t position_ = 0;
  double feedback_;
  OnePoleLowPass damping_;
};

// Soft saturation; keeps small signals almost linear.
[[nodiscard]] double softClip(double x);

// Scales so that the largest absolute sample sits at `peakDb` dBFS (silence is left alone).
void normalizePeak(Samples& samples, double peakDb);
// Linear fades over the first/last `seconds` (shortened to the buffer length).
void fadeIn(Samples& samples, double seconds);
void fadeOut(Samples& samples, double seconds);

}  // namespace meteors::tools
