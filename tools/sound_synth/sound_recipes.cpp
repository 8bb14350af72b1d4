#include "sound_synth/sound_recipes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

namespace meteors::tools {

namespace {

// Shared last step: normalise to kPeakDb and fade the edges so nothing clicks.
Samples finish(Samples samples, double fadeOutSeconds) {
  fadeIn(samples, 0.0005);
  fadeOut(samples, fadeOutSeconds);
  normalizePeak(samples, kPeakDb);
  return samples;
}

struct Note {
  double start;      // seconds
  double frequency;  // Hz
  double level;
  Envelope envelope;
};

// A note's voice: a low-passed band-limited tone and a sine partial at `ratio` times its
// pitch, each at its level.
struct NoteVoice {
  Waveform waveform;
  int harmonics;
  double cutoffHz;
  double toneLevel;
  double ratio;
  double partialLevel;
};

void addNotes(Samples& out, std::span<const Note> notes, const NoteVoice& voice) {
  for (const Note& note : notes) {
    Oscillator tone(voice.waveform, voice.harmonics);
    Oscillator partial;
    OnePoleLowPass filter;
    filter.setCutoff(voice.cutoffHz);
    for (std::size_t i = secondsToSamples(note.start); i < out.size(); ++i) {
      const double t = sampleTime(i) - note.start;
      const double value = voice.toneLevel * filter.process(tone.next(note.frequency)) +
                           voice.partialLevel * partial.next(note.frequency * voice.ratio);
      out[i] += static_cast<float>(note.level * note.envelope.at(t) * value);
    }
  }
}

double smoothstep(double x) {
  const double c = std::clamp(x, 0.0, 1.0);
  return c * c * (3.0 - 2.0 * c);
}

}  // namespace

Samples makeBreak() {
  constexpr double duration = 0.45;
  Samples out(secondsToSamples(duration));

  NoiseGenerator noise(0xB4EA4001u);
  NoiseGenerator grainNoise(0xC4AC3002u);
  StateVariableFilter crunchFilter;
  StateVariableFilter grainFilter;
  grainFilter.set(2600.0, 1.2);
  OnePoleHighPass dcBlock;
  dcBlock.setCutoff(30.0);
  Oscillator thump;

  const Envelope crunchEnvelope(0.001, 0.07);
  const Envelope thumpEnvelope(0.002, 0.055);
  const double grainDecay = std::exp(-1.0 / (0.004 * kSampleRate));  // 4 ms grains
  double grainLevel = 0.0;

  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = sampleTime(i);

    // Noise burst whose low-pass closes from bright to dull: the crack turning into crunch.
    crunchFilter.set(expSweep(7000.0, 300.0, t / 0.3), 0.9);
    const double crunch = crunchFilter.process(noise.next()).low * crunchEnvelope.at(t);

    // Sparse short grains, densest at the start, for the gritty rock texture.
    constexpr double grainTime = 0.18;
    if (t < grainTime && grainNoise.uniform() < 0.004 * (1.0 - t / grainTime)) {
      grainLevel = 0.5 + 0.5 * grainNoise.uniform();
    }
    grainLevel *= grainDecay;
    const double crackle = grainFilter.process(grainNoise.next() * grainLevel).band;

    // Low thump: a sine dropping in pitch.
    const double body = thump.next(expSweep(150.0, 50.0, t / 0.15)) * thumpEnvelope.at(t);

    out[i] = static_cast<float>(dcBlock.process(0.9 * crunch + 0.6 * crackle + 0.8 * body));
  }
  return finish(std::move(out), 0.05);
}

Samples makeThrow() {
  constexpr double duration = 0.38;
  constexpr double peakAt = 0.42;  // fraction of the sound where the sweep turns round
  Samples out(secondsToSamples(duration));

  NoiseGenerator noise(0x7480A003u);
  StateVariableFilter band;
  StateVariableFilter bandAgain;  // second stage: steeper skirts make the sweep audible
  StateVariableFilter air;

  for (std::size_t i = 0; i < out.size(); ++i) {
    const double p = sampleTime(i) / duration;

    // Centre frequency rises to its peak, then falls back: the swish past the ear.
    const double centre = p < peakAt ? expSweep(350.0, 2200.0, p / peakAt)
                                     : expSweep(2200.0, 500.0, (p - peakAt) / (1.0 - peakAt));
    band.set(centre, 1.6);
    bandAgain.set(centre, 1.6);
    air.set(centre * 2.5, 1.4);

    // Swell in, then a longer soft tail.
    const double swell =
        p < peakAt ? smoothstep(p / peakAt) : std::pow(1.0 - (p - peakAt) / (1.0 - peakAt), 2.0);

    const double n = noise.next();
    const double body = bandAgain.process(band.process(n).band).band;
    out[i] = static_cast<float>(swell * (body + 0.15 * air.process(n).band));
  }
  return finish(std::move(out), 0.03);
}

Samples makeCollect() {
  constexpr double duration = 0.8;
  Samples out(secondsToSamples(duration));

  // C6, E6, G6: a bright rising major triad, the last note ringing longest.
  const std::array<Note, 3> notes{{
      {0.000, 1046.50, 0.8, Envelope(0.002, 0.12)},
      {0.070, 1318.51, 0.8, Envelope(0.002, 0.14)},
      {0.140, 1567.98, 1.0, Envelope(0.002, 0.26)},
  }};

  for (const Note& note : notes) {
    Oscillator fundamental;
    Oscillator detuned;  // slow beating gives a little shimmer
    Oscillator octave;
    Oscillator sparkle;  // inharmonic partial, as in a small bell
    for (std::size_t i = secondsToSamples(note.start); i < out.size(); ++i) {
      const double t = sampleTime(i) - note.start;
      const double env = note.envelope.at(t);
      // Upper partials die away sooner than the fundamental, as in a struck bar.
      const double value =
          env * (fundamental.next(note.frequency) + 0.3 * detuned.next(note.frequency * 1.004)) +
          0.25 * env * env * octave.next(note.frequency * 2.0) +
          0.12 * env * std::exp(-t / 0.05) * sparkle.next(note.frequency * 2.76);
      out[i] += static_cast<float>(note.level * value);
    }
  }
  return finish(std::move(out), 0.15);
}

Samples makeExplosion() {
  constexpr double duration = 0.95;
  Samples out(secondsToSamples(duration));

  NoiseGenerator noise(0xE8B10004u);
  NoiseGenerator wobbleNoise(0x5EED0005u);
  Oscillator boom;
  StateVariableFilter rumbleFilter;
  StateVariableFilter crackFilter;
  crackFilter.set(5000.0, 0.7);
  OnePoleLowPass wobble;  // slow random level changes make the rumble roll
  wobble.setCutoff(15.0);
  OnePoleHighPass dcBlock;
  dcBlock.setCutoff(25.0);

  const Envelope boomEnvelope(0.004, 0.22);
  const Envelope rumbleEnvelope(0.006, 0.28);
  const Envelope crackEnvelope(0.0005, 0.012);

  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = sampleTime(i);

    const double low = boom.next(expSweep(95.0, 32.0, t / 0.5)) * boomEnvelope.at(t);

    rumbleFilter.set(expSweep(2500.0, 120.0, t / 0.6), 0.7);
    // A 15 Hz one-pole keeps about 2 % of the noise's spread: scale back up to about ±30 %.
    const double roll = std::clamp(1.0 + 16.0 * wobble.process(wobbleNoise.next()), 0.4, 1.6);
    const double n = noise.next();
    const double rumble = rumbleFilter.process(n).low * rumbleEnvelope.at(t) * roll;

    const double crack = crackFilter.process(n).low * crackEnvelope.at(t);

    // Gentle saturation adds harmonics so the boom is heard on small speakers too.
    const double mix = softClip(1.4 * (1.0 * low + 0.9 * rumble + 0.5 * crack));
    out[i] = static_cast<float>(dcBlock.process(mix));
  }
  return finish(std::move(out), 0.2);
}

Samples makeButtonClick() {
  constexpr double duration = 0.06;
  Samples out(secondsToSamples(duration));

  NoiseGenerator noise(0xC11C0006u);
  Oscillator pop;
  StateVariableFilter tickFilter;
  tickFilter.set(3500.0, 0.7);

  const Envelope popEnvelope(0.0006, 0.012);
  const Envelope tickEnvelope(0.0003, 0.003);

  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = sampleTime(i);
    const double body = pop.next(expSweep(1100.0, 550.0, t / 0.03)) * popEnvelope.at(t);
    const double tick = tickFilter.process(noise.next()).low * tickEnvelope.at(t);
    out[i] = static_cast<float>(body + 0.35 * tick);
  }
  return finish(std::move(out), 0.01);
}

Samples makePowerUp() {
  constexpr double duration = 0.85;
  constexpr double step = 0.065;
  Samples out(secondsToSamples(duration));

  // C5 E5 G5 C6 E6 G6: two octaves of a major arpeggio, the top note held with vibrato.
  constexpr std::array<double, 6> pitches{523.25, 659.26, 783.99, 1046.50, 1318.51, 1567.98};
  for (std::size_t n = 0; n < pitches.size(); ++n) {
    const bool last = n + 1 == pitches.size();
    const Note note{step * static_cast<double>(n), pitches[n], last ? 1.0 : 0.7,
                    Envelope(0.004, last ? 0.3 : 0.09)};
    Oscillator tone(Waveform::SoftSquare, 4);
    Oscillator shine;
    OnePoleLowPass mellow;  // takes the edge off the square's top harmonics
    mellow.setCutoff(6000.0);
    for (std::size_t i = secondsToSamples(note.start); i < out.size(); ++i) {
      const double t = sampleTime(i) - note.start;
      const double vibrato =
          last ? 1.0 + 0.006 * std::sin(2.0 * kPi * 6.0 * t) * smoothstep(t / 0.15) : 1.0;
      const double f = note.frequency * vibrato;
      const double value = 0.6 * mellow.process(tone.next(f)) + 0.4 * shine.next(f * 2.0);
      out[i] += static_cast<float>(note.level * note.envelope.at(t) * value);
    }
  }

  // A soft sine sweeping upward under the notes ties them into one gesture.
  Oscillator sweep;
  constexpr double sweepTime = 0.45;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = sampleTime(i);
    const double level =
        smoothstep(t / 0.03) * (t < sweepTime ? 1.0 : std::exp(-(t - sweepTime) / 0.08));
    out[i] += static_cast<float>(0.35 * level * sweep.next(expSweep(260.0, 1050.0, t / sweepTime)));
  }
  return finish(std::move(out), 0.15);
}

Samples makeBlackHole() {
  constexpr double duration = 0.75;
  Samples out(secondsToSamples(duration));

  NoiseGenerator noise(0xB1AC0007u);
  StateVariableFilter whoosh;
  Oscillator hum;
  Oscillator wobble;  // the swirl: a few turns a second of rising and falling loudness
  OnePoleHighPass dcBlock;
  dcBlock.setCutoff(25.0);

  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = sampleTime(i);
    const double p = t / duration;

    // Noise pulled down in pitch, as if sucked away, and circling as it goes.
    whoosh.set(expSweep(3200.0, 180.0, p), 2.2);
    const double swirl = 0.65 + 0.35 * wobble.next(expSweep(9.0, 4.0, p));
    const double air = whoosh.process(noise.next()).band * swirl * smoothstep(t / 0.05);

    // A hum that falls into the depth and fades with it.
    const double low = hum.next(expSweep(320.0, 55.0, p)) * smoothstep(t / 0.08) * (1.0 - p);

    out[i] = static_cast<float>(dcBlock.process(softClip(1.2 * (0.9 * air + 0.7 * low))));
  }
  return finish(std::move(out), 0.2);
}

Samples makeWaveBanner() {
  constexpr double duration = 0.7;
  Samples out(secondsToSamples(duration));

  // G4 then D5: a short rising call, with a soft airy swell under it.
  const std::array<Note, 2> notes{{
      {0.000, 392.00, 0.8, Envelope(0.006, 0.12)},
      {0.110, 587.33, 1.0, Envelope(0.006, 0.26)},
  }};
  // A warm saw with a fifth above it.
  addNotes(out, notes, {Waveform::SoftSaw, 6, 3200.0, 0.55, 1.5, 0.3});

  NoiseGenerator noise(0xA7E50008u);
  StateVariableFilter air;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double p = sampleTime(i) / duration;
    air.set(expSweep(600.0, 3000.0, p), 1.4);
    const double swell = smoothstep(p / 0.3) * std::pow(1.0 - p, 2.0);
    out[i] += static_cast<float>(0.25 * swell * air.process(noise.next()).band);
  }
  return finish(std::move(out), 0.15);
}

Samples makeNewBest() {
  constexpr double duration = 0.95;
  Samples out(secondsToSamples(duration));

  // C5 E5 G5 then a held C6 over G5: a little fanfare, brighter than the star chime.
  const std::array<Note, 5> notes{{
      {0.000, 523.25, 0.7, Envelope(0.004, 0.08)},
      {0.090, 659.26, 0.7, Envelope(0.004, 0.08)},
      {0.180, 783.99, 0.75, Envelope(0.004, 0.1)},
      {0.300, 1046.50, 1.0, Envelope(0.006, 0.4)},
      {0.300, 783.99, 0.5, Envelope(0.006, 0.35)},
  }};
  for (const Note& note : notes) {
    Oscillator tone(Waveform::SoftSquare, 5);
    Oscillator shine;
    OnePoleLowPass mellow;
    mellow.setCutoff(5000.0);
    for (std::size_t i = secondsToSamples(note.start); i < out.size(); ++i) {
      const double t = sampleTime(i) - note.start;
      const double vibrato = 1.0 + 0.004 * std::sin(2.0 * kPi * 5.5 * t) * smoothstep(t / 0.2);
      const double f = note.frequency * vibrato;
      const double value = 0.55 * mellow.process(tone.next(f)) + 0.35 * shine.next(f * 2.0);
      out[i] += static_cast<float>(note.level * note.envelope.at(t) * value);
    }
  }
  return finish(std::move(out), 0.2);
}

Samples makeNewBestBanner() {
  constexpr double duration = 0.6;
  Samples out(secondsToSamples(duration));

  // E5 G#5 B5 E6 in quick steps, softer and shorter than the game-over fanfare: play goes on.
  const std::array<Note, 4> notes{{
      {0.000, 659.26, 0.6, Envelope(0.003, 0.06)},
      {0.055, 830.61, 0.65, Envelope(0.003, 0.06)},
      {0.110, 987.77, 0.7, Envelope(0.003, 0.07)},
      {0.165, 1318.51, 1.0, Envelope(0.004, 0.2)},
  }};
  // A thinner saw with a bell-like octave.
  addNotes(out, notes, {Waveform::SoftSaw, 4, 4200.0, 0.5, 2.0, 0.4});

  // A thin glitter of high noise over the last note.
  NoiseGenerator noise(0xB357B00Au);
  StateVariableFilter glitter;
  glitter.set(7000.0, 2.0);
  for (std::size_t i = secondsToSamples(0.165); i < out.size(); ++i) {
    const double t = sampleTime(i) - 0.165;
    out[i] += static_cast<float>(0.12 * std::exp(-t / 0.12) * glitter.process(noise.next()).band);
  }
  return finish(std::move(out), 0.15);
}

std::span<const SoundRecipe> soundRecipes() {
  static constexpr std::array<SoundRecipe, 10> recipes{{
      {"break.wav", &makeBreak},
      {"throw.wav", &makeThrow},
      {"collect.wav", &makeCollect},
      {"explosion.wav", &makeExplosion},
      {"button_click.wav", &makeButtonClick},
      {"power_up.wav", &makePowerUp},
      {"black_hole.wav", &makeBlackHole},
      {"wave_banner.wav", &makeWaveBanner},
      {"new_best.wav", &makeNewBest},
      {"new_best_banner.wav", &makeNewBestBanner},
  }};
  return recipes;
}

}  // namespace meteors::tools
