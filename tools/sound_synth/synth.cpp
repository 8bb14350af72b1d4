/*
 * Generates and shapes audio one sample at a time, then finishes whole buffers in place. Noise,
 * oscillators, filters and the echo carry state from call to call, so each voice needs its own
 * instance, stepped once per sample in time order. Envelopes keep no running state: they are
 * functions of the time passed in and can be asked in any order. Cutoffs, phase steps and delays
 * all derive from kSampleRate, so these classes must be run at that rate to sound at the stated
 * pitch and length.
 */
#include "sound_synth/synth.h"

#include <algorithm>
#include <cmath>

namespace meteors::tools {

namespace {

// Keeps filter cutoffs inside the range where the formulas stay well-behaved.
double clampCutoff(double hz) { return std::clamp(hz, 10.0, 0.45 * kSampleRate); }

}  // namespace

std::size_t secondsToSamples(double seconds) {
  // Casting a negative count to size_t would wrap to a huge index, so times before zero become
  // sample 0.
  if (seconds <= 0.0) {
    return 0;
  }
  return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

double sampleTime(std::size_t index) { return static_cast<double>(index) / kSampleRate; }

// Equal steps of progress multiply the value by equal ratios, which the ear hears as an even
// glide: 400 to 6000 is at about 1549 halfway. Past progress 1 it holds at `to`. `from` must not
// be zero, and both ends need the same sign.
double expSweep(double from, double to, double progress) {
  const double p = std::clamp(progress, 0.0, 1.0);
  return from * std::pow(to / from, p);
}

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

double noteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// --- NoiseGenerator ---------------------------------------------------------

NoiseGenerator::NoiseGenerator(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

// Xorshift: a zero state would stay zero for good, hence the constructor's substitute for seed 0.
// Dividing by 2^32 keeps the result below 1.
double NoiseGenerator::uniform() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 4294967296.0;
}

double NoiseGenerator::next() { return uniform() * 2.0 - 1.0; }

// --- Oscillator -------------------------------------------------------------

Oscillator::Oscillator(Waveform waveform, int maxHarmonics)
    : waveform_(waveform), maxHarmonics_(std::max(1, maxHarmonics)) {}

// The phase, in cycles, accumulates across calls, so the frequency may change on every sample
// without a jump in the wave.
double Oscillator::next(double frequencyHz) {
  const double angle = 2.0 * kPi * phase_;
  double value = 0.0;
  if (waveform_ == Waveform::Sine) {
    value = std::sin(angle);
  } else {
    // Fourier series of the ideal square (odd n) or saw (all n), truncated below Nyquist.
    // sin(n·a) comes from sin((n+k)·a) = 2·cos(k·a)·sin(n·a) − sin((n−k)·a), k the step of n.
    const bool square = waveform_ == Waveform::SoftSquare;
    const int step = square ? 2 : 1;
    const double sine = std::sin(angle);
    const double cosine = std::cos(angle);
    const double twiceStepCosine = 2.0 * (square ? 2.0 * cosine * cosine - 1.0 : cosine);
    double current = sine;
    // The recurrence needs the term one step before n = 1: sin(-a) for the square's step of 2,
    // sin(0) for the saw's step of 1.
    double previous = square ? -sine : 0.0;
    const double nyquist = 0.5 * kSampleRate;
    for (int count = 0, n = 1; count < maxHarmonics_ && n * frequencyHz < nyquist;
         ++count, n += step) {
      // The saw's even harmonics are subtracted: sin(a) - sin(2a)/2 + sin(3a)/3 and so on.
      const double sign = (square || n % 2 == 1) ? 1.0 : -1.0;
      value += sign * current / n;
      const double next = twiceStepCosine * current - previous;
      previous = current;
      current = next;
    }
    value *= square ? 4.0 / kPi : 2.0 / kPi;  // about unit peak
  }
  phase_ += frequencyHz / kSampleRate;
  phase_ -= std::floor(phase_);
  return value;
}

// --- Envelope ---------------------------------------------------------------

Envelope::Envelope(double attackSeconds, double decaySeconds)
    : attack_(std::max(0.0, attackSeconds)), decay_(std::max(1e-6, decaySeconds)) {}

double Envelope::at(double seconds) const {
  if (seconds < 0.0) {
    return 0.0;
  }
  // With an attack of zero this branch is never taken, so the division by attack_ is not reached.
  if (seconds < attack_) {
    const double x = seconds / attack_;
    return x * x * (3.0 - 2.0 * x);  // smoothstep: no corner at the start
  }
  return std::exp(-(seconds - attack_) / decay_);
}

// --- Adsr -------------------------------------------------------------------

Adsr::Adsr(double attackSeconds, double decaySeconds, double sustain, double releaseSeconds)
    : attack_(std::max(1e-6, attackSeconds)),
      decay_(std::max(1e-6, decaySeconds)),
      sustain_(std::clamp(sustain, 0.0, 1.0)),
      release_(std::max(1e-6, releaseSeconds)) {}

double Adsr::whileHeld(double seconds) const {
  if (seconds < attack_) {
    const double x = seconds / attack_;
    return x * x * (3.0 - 2.0 * x);
  }
  return sustain_ + (1.0 - sustain_) * std::exp(-(seconds - attack_) / decay_);
}

double Adsr::at(double seconds, double heldSeconds) const {
  if (seconds < 0.0) {
    return 0.0;
  }
  if (seconds <= heldSeconds) {
    return whileHeld(seconds);
  }
  // The release starts from the level reached when the note ended, so a note let go during its
  // attack or decay does not jump.
  return whileHeld(heldSeconds) * std::exp(-(seconds - heldSeconds) / release_);
}

double Adsr::length(double heldSeconds) const {
  constexpr double kSixtyDbInTimeConstants = 6.908;  // ln(1000)
  // A release constant of 0.2 s adds about 1.38 s after the hold, by when the level has fallen to
  // a thousandth.
  return std::max(0.0, heldSeconds) + kSixtyDbInTimeConstants * release_;
}

// --- Filters ----------------------------------------------------------------

void OnePoleLowPass::setCutoff(double hz) {
  coefficient_ = 1.0 - std::exp(-2.0 * kPi * clampCutoff(hz) / kSampleRate);
}

double OnePoleLowPass::process(double input) {
  state_ += coefficient_ * (input - state_);
  return state_;
}

void OnePoleHighPass::setCutoff(double hz) {
  coefficient_ = std::exp(-2.0 * kPi * clampCutoff(hz) / kSampleRate);
}

double OnePoleHighPass::process(double input) {
  // A constant input adds no difference, so the output decays towards zero: this is what removes
  // DC.
  previousOutput_ = coefficient_ * (previousOutput_ + input - previousInput_);
  previousInput_ = input;
  return previousOutput_;
}

// Changes only the coefficients and leaves the integrator state alone, so the cutoff can be swept
// on every sample. The clamped cutoff keeps the tangent's argument below a quarter turn, where it
// is finite.
void StateVariableFilter::set(double cutoffHz, double q) {
  const double g = std::tan(kPi * clampCutoff(cutoffHz) / kSampleRate);
  k_ = 1.0 / std::max(0.1, q);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

StateVariableFilter::Output StateVariableFilter::process(double input) {
  const double v3 = input - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  // Trapezoidal integrator update: both states must move only after v1 and v2 have been worked out
  // from the old ones.
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {v2, v1, input - k_ * v1 - v2};
}

// --- Echo -------------------------------------------------------------------

Echo::Echo(double delaySeconds, double feedback, double dampingHz)
    : line_(std::max<std::size_t>(1, secondsToSamples(delaySeconds)), 0.0),
      feedback_(std::clamp(feedback, 0.0, 0.95)) {
  damping_.setCutoff(dampingHz);
}

// Returns only the repeats, so the caller mixes in the dry sound. The slot is read before it is
// overwritten, giving a delay of exactly line_.size() samples. Damping sits inside the feedback
// path, so each pass is duller, and feedback capped at 0.95 makes the repeats die away.
double Echo::process(double input) {
  const double repeat = damping_.process(line_[position_]);
  line_[position_] = input + feedback_ * repeat;
  position_ = (position_ + 1) % line_.size();
  return repeat;
}

// --- Post-processing --------------------------------------------------------

double softClip(double x) { return std::tanh(x); }

void normalizePeak(Samples& samples, double peakDb) {
  float peak = 0.0f;
  for (float s : samples) {
    peak = std::max(peak, std::abs(s));
  }
  // Silence has no peak to scale by and is left as it is. Otherwise a peak of 0.5 taken to -1 dB
  // gets a gain of about 1.78.
  if (peak <= 0.0f) {
    return;
  }
  const double gain = dbToGain(peakDb) / peak;
  for (float& s : samples) {
    s = static_cast<float>(s * gain);
  }
}

void fadeIn(Samples& samples, double seconds) {
  const std::size_t length = std::min(secondsToSamples(seconds), samples.size());
  for (std::size_t i = 0; i < length; ++i) {
    samples[i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(length));
  }
}

void fadeOut(Samples& samples, double seconds) {
  // Limiting the fade to the buffer's size keeps the subtraction below from wrapping on short
  // sounds.
  const std::size_t length = std::min(secondsToSamples(seconds), samples.size());
  const std::size_t start = samples.size() - length;
  for (std::size_t i = 0; i < length; ++i) {
    // Reaches exactly zero on the last sample.
    const double gain =
        length > 1 ? 1.0 - static_cast<double>(i) / static_cast<double>(length - 1) : 0.0;
    samples[start + i] *= static_cast<float>(gain);
  }
}

}  // namespace meteors::tools
