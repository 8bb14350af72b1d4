/*
 * Synthesizes notes and drum hits and adds them to a music loop. Each function sets up its own
 * oscillators, filters or noise and passes LoopBuffer::add a lambda that returns one sample. These
 * sources carry state from sample to sample, so the lambda relies on add calling it once per
 * sample in rising time. Pitched instruments last as long as their envelope needs for the held
 * time, while drums have fixed or decay-based lengths.
 */
#include "sound_synth/music_instruments.h"

#include <algorithm>
#include <cmath>

namespace meteors::tools {

namespace {

// Eases from 0 to 1 with a flat slope at both ends and stays at 1 after `seconds`, which must be
// above zero. Halfway it gives 0.25 * 2 = 0.5, a quarter of the way about 0.16.
double smoothRise(double t, double seconds) {
  const double x = std::min(1.0, t / seconds);
  return x * x * (3.0 - 2.0 * x);
}

}  // namespace

void addPad(LoopBuffer& loop, const NoteOn& note) {
  const Adsr envelope(0.9, 1.2, 0.75, 0.6);
  const double f = noteFrequency(note.note);
  // At 220 Hz the pair runs at 220.66 and 219.34 Hz, which beat about 1.3 times a second; higher
  // notes beat faster.
  Oscillator sharp(Waveform::SoftSaw, 6);
  Oscillator flat(Waveform::SoftSaw, 6);
  Oscillator under;
  StateVariableFilter warm;
  warm.set(1300.0, 0.6);
  loop.add(note.start, envelope.length(note.held), [&](double t) {
    // The detuned pair beats slowly, which makes the chord breathe.
    const double saws = sharp.next(f * 1.003) + flat.next(f * 0.997);
    // The tone an octave below bypasses the filter, so the low-pass darkens only the saws.
    const double body = warm.process(saws).low + 0.3 * under.next(f * 0.5);
    return note.level * envelope.at(t, note.held) * body;
  });
}

void addBell(LoopBuffer& loop, const NoteOn& note) {
  const Adsr envelope(0.003, 0.7, 0.0, 0.5);
  const double f = noteFrequency(note.note);
  Oscillator fundamental;
  Oscillator octave;
  Oscillator shimmer;  // slightly off the third harmonic, as in a glass
  loop.add(note.start, envelope.length(note.held), [&](double t) {
    // The upper partials die sooner than the fundamental, so the strike is bright and the ring
    // pure: after 0.25 s the octave's weight is down from 0.3 to about 0.11 and the shimmer's from
    // 0.12 to about 0.005.
    const double value = fundamental.next(f) + 0.3 * std::exp(-t / 0.25) * octave.next(2.0 * f) +
                         0.12 * std::exp(-t / 0.08) * shimmer.next(3.01 * f);
    return note.level * envelope.at(t, note.held) * value;
  });
}

void addSoftBass(LoopBuffer& loop, const NoteOn& note) {
  const Adsr envelope(0.04, 0.9, 0.7, 0.25);
  const double f = noteFrequency(note.note);
  Oscillator fundamental;
  Oscillator second;  // heard on small speakers that cannot play the fundamental
  Oscillator third;
  loop.add(note.start, envelope.length(note.held), [&](double t) {
    // These weights stay fixed, so unlike the bell the tone keeps its color while the envelope
    // moves.
    const double value =
        fundamental.next(f) + 0.3 * second.next(2.0 * f) + 0.08 * third.next(3.0 * f);
    return note.level * envelope.at(t, note.held) * value;
  });
}

void addPluckBass(LoopBuffer& loop, const NoteOn& note) {
  const Adsr envelope(0.003, 0.16, 0.55, 0.04);
  const double f = noteFrequency(note.note);
  Oscillator saw(Waveform::SoftSaw, 12);
  Oscillator sub;
  StateVariableFilter filter;
  loop.add(note.start, envelope.length(note.held), [&](double t) {
    // The cutoff moves with every sample, its sweep ending 0.12 s into the note. The sub
    // oscillator stays outside the filter and keeps its weight as the saw darkens.
    filter.set(expSweep(2600.0, 380.0, t / 0.12), 1.1);
    const double value = filter.process(saw.next(f)).low + 0.5 * sub.next(f);
    return note.level * envelope.at(t, note.held) * value;
  });
}

void addPluck(LoopBuffer& loop, const NoteOn& note) {
  const Adsr envelope(0.002, 0.1, 0.0, 0.06);
  const double f = noteFrequency(note.note);
  Oscillator square(Waveform::SoftSquare, 5);
  Oscillator octave;
  OnePoleLowPass mellow;
  mellow.setCutoff(4500.0);
  loop.add(note.start, envelope.length(note.held), [&](double t) {
    // Only the square is mellowed; the octave is mixed in after the filter.
    const double value = 0.7 * mellow.process(square.next(f)) + 0.3 * octave.next(2.0 * f);
    return note.level * envelope.at(t, note.held) * value;
  });
}

void addLead(LoopBuffer& loop, const NoteOn& note) {
  const Adsr envelope(0.012, 0.35, 0.75, 0.12);
  const double f = noteFrequency(note.note);
  Oscillator saw(Waveform::SoftSaw, 8);
  Oscillator square(Waveform::SoftSquare, 5);
  Oscillator vibrato;
  StateVariableFilter tone;
  tone.set(2800.0, 0.8);
  loop.add(note.start, envelope.length(note.held), [&](double t) {
    // The vibrato deepens over 0.35 s up to 0.5 percent, about 2.2 Hz either way at 440 Hz. Both
    // oscillators share the bend, so they stay in tune with each other.
    const double bend = 1.0 + 0.005 * smoothRise(t, 0.35) * vibrato.next(5.5);
    const double raw = 0.5 * saw.next(f * bend) + 0.5 * square.next(f * bend);
    return note.level * envelope.at(t, note.held) * tone.process(raw).low;
  });
}

void addKick(LoopBuffer& loop, std::size_t start, double level) {
  Oscillator body;
  // After 1.1 s the decay is down to about 0.001, so the end of the hit makes no audible step.
  loop.add(start, 1.1, [&](double t) {
    const double pitch = expSweep(140.0, 46.0, t / 0.07);
    // The 1 ms rise softens the onset, which could otherwise click.
    return level * smoothRise(t, 0.001) * std::exp(-t / 0.16) * body.next(pitch);
  });
}

void addClap(LoopBuffer& loop, std::size_t start, double level, std::uint32_t seed) {
  NoiseGenerator noise(seed);
  StateVariableFilter band;
  band.set(1500.0, 0.9);
  Oscillator body;
  loop.add(start, 0.65, [&](double t) {
    // Three quick slaps, then the room's tail: the shape of hands clapped together.
    double shape = std::exp(-t / 0.09) * smoothRise(t, 0.02);
    // Slaps start 8 ms apart and overlap little: when the second begins at 1, the first has fallen
    // to exp(-1.6), about 0.2.
    for (const double slap : {0.0, 0.008, 0.016}) {
      if (t >= slap) shape += std::exp(-(t - slap) / 0.005);
    }
    const double tone = 0.3 * std::exp(-t / 0.04) * body.next(200.0);
    return level * (0.5 * shape * band.process(noise.next()).band + tone);
  });
}

void addHat(LoopBuffer& loop, std::size_t start, double decaySeconds, double level,
            std::uint32_t seed) {
  NoiseGenerator noise(seed);
  StateVariableFilter high;
  high.set(7500.0, 0.7);
  // Seven time constants bring the noise down to about 0.0009 before it is cut off; a decay of
  // 0.05 s gives a hit of 0.35 s.
  loop.add(start, 7.0 * decaySeconds, [&](double t) {
    return level * smoothRise(t, 0.0005) * std::exp(-t / decaySeconds) *
           high.process(noise.next()).high;
  });
}

}  // namespace meteors::tools
