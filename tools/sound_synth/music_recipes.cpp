#include "sound_synth/music_recipes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "sound_synth/loop_buffer.h"
#include "sound_synth/music_instruments.h"

namespace meteors::tools {

namespace {

constexpr int kBeatsPerBar = 4;

struct Tempo {
  double beatsPerMinute;

  [[nodiscard]] double seconds(double beats) const { return beats * 60.0 / beatsPerMinute; }
  [[nodiscard]] std::size_t at(double beats) const { return secondsToSamples(seconds(beats)); }
  [[nodiscard]] std::size_t atBar(int bar, double beat) const {
    return at(bar * kBeatsPerBar + beat);
  }
};

// A note of a tune: where it starts, how long it is held (both in beats) and its pitch.
struct TuneNote {
  int bar;
  double beat;
  double beats;
  int note;
};

// The shared last steps: the echoed parts mixed in with their echo, the DC taken out round
// the loop, the rate halved and the peak set.
Samples finishLoop(LoopBuffer& dry, const LoopBuffer& echoed, Echo echo, double echoLevel) {
  LoopBuffer repeats = echoed;
  repeats.processRound([&echo](double x) { return echo.process(x); });
  dry.mix(echoed, 1.0);
  dry.mix(repeats, echoLevel);
  OnePoleHighPass dcBlock;
  dcBlock.setCutoff(25.0);
  dry.processRound([&dcBlock](double x) { return dcBlock.process(x); });
  Samples out = dry.halfRate();
  normalizePeak(out, kMusicPeakDb);
  return out;
}

constexpr Tempo kMenuTempo{80.0};
constexpr int kMenuBars = 8;

struct MenuChord {
  int bass;
  std::array<int, 4> pad;
  std::array<int, 5> arpeggio;  // low to high
};

// Dmaj9, Bm9, Gmaj7(#11), Asus2, D/F#, Em9, Gmaj9, A7sus4: the last leans back into the first.
constexpr std::array<MenuChord, kMenuBars> kMenuChords{{
    {38, {54, 57, 61, 64}, {62, 66, 69, 73, 76}},
    {35, {50, 54, 57, 61}, {59, 62, 66, 69, 73}},
    {43, {47, 50, 54, 61}, {55, 59, 62, 66, 73}},
    {45, {52, 57, 59, 64}, {57, 59, 64, 69, 71}},
    {42, {50, 57, 61, 64}, {62, 66, 69, 74, 76}},
    {40, {55, 59, 62, 66}, {64, 67, 71, 74, 78}},
    {43, {47, 54, 57, 62}, {59, 62, 66, 69, 74}},
    {45, {50, 55, 57, 64}, {57, 62, 64, 67, 69}},
}};

// Eighth notes, as places in the chord's arpeggio: up and down in the first half, weaving
// under the tune in the second.
constexpr std::array<int, 8> kMenuRise{0, 1, 2, 3, 4, 3, 2, 1};
constexpr std::array<int, 8> kMenuWeave{0, 2, 1, 3, 2, 4, 3, 1};

// The tune of the second half, on the bells an octave above the arpeggio's middle.
constexpr std::array<TuneNote, 15> kMenuTune{{
    {4, 0.0, 1.5, 81},
    {4, 1.5, 0.5, 83},
    {4, 2.0, 1.0, 81},
    {4, 3.0, 1.0, 78},
    {5, 0.0, 1.5, 79},
    {5, 1.5, 0.5, 78},
    {5, 2.0, 2.0, 76},
    {6, 0.0, 1.0, 74},
    {6, 1.0, 1.0, 78},
    {6, 2.0, 1.0, 81},
    {6, 3.0, 1.0, 86},
    {7, 0.0, 2.0, 88},
    {7, 2.0, 1.0, 86},
    {7, 3.0, 0.5, 81},
    {7, 3.5, 0.5, 79},
}};

// A faint band of high noise that swells and fades twice a loop: the hiss of open space.
void addSpaceAir(LoopBuffer& loop) {
  NoiseGenerator noise(0x5A1C0101u);
  LoopBuffer air(loop.size());
  air.add(0, sampleTime(loop.size()), [&](double) { return noise.next(); });
  StateVariableFilter band;
  band.set(5200.0, 0.8);
  air.processRound([&band](double x) { return band.process(x).band; });
  const double period = sampleTime(loop.size()) / 2.0;
  std::size_t i = 0;
  air.processRound([&](double x) {
    const double swell = 0.6 + 0.4 * std::sin(2.0 * kPi * sampleTime(i++ % loop.size()) / period);
    return x * swell;
  });
  loop.mix(air, 0.05);
}

}  // namespace

Samples makeMenuMusic() {
  const Tempo& tempo = kMenuTempo;
  LoopBuffer loop(tempo.atBar(kMenuBars, 0));
  LoopBuffer echoed(loop.size());
  const double bar = tempo.seconds(kBeatsPerBar);

  for (int b = 0; b < kMenuBars; ++b) {
    const MenuChord& chord = kMenuChords[static_cast<std::size_t>(b)];
    for (const int note : chord.pad) {
      addPad(loop, {tempo.atBar(b, 0), bar, note, 0.05});
    }
    addSoftBass(loop, {tempo.atBar(b, 0), tempo.seconds(2.5), chord.bass, 0.3});
    addSoftBass(loop, {tempo.atBar(b, 3), tempo.seconds(0.9), chord.bass + 7, 0.18});

    const bool secondHalf = b >= kMenuBars / 2;
    const std::array<int, 8>& pattern = secondHalf ? kMenuWeave : kMenuRise;
    for (std::size_t e = 0; e < pattern.size(); ++e) {
      const int note = chord.arpeggio[static_cast<std::size_t>(pattern[e])];
      const NoteOn on{tempo.atBar(b, 0.5 * static_cast<double>(e)), 0.3, note,
                      secondHalf ? 0.07 : 0.1};
      addBell(echoed, on);
    }
    if (secondHalf) {
      for (int s = 0; s < 2 * kBeatsPerBar; ++s) {
        const std::uint32_t seed = 0x5A4E0000u + static_cast<std::uint32_t>(b * 16 + s);
        addHat(loop, tempo.atBar(b, 0.5 * s + 0.25), 0.035, s % 2 ? 0.05 : 0.03, seed);
      }
    }
  }
  for (const TuneNote& n : kMenuTune) {
    const NoteOn on{tempo.atBar(n.bar, n.beat), tempo.seconds(n.beats), n.note, 0.09};
    addBell(echoed, on);
  }
  addSpaceAir(loop);
  // A dotted-eighth echo: the repeats fall between the eighths and fill the space.
  return finishLoop(loop, echoed, Echo(tempo.seconds(0.75), 0.42, 2800.0), 0.35);
}

namespace {

constexpr Tempo kLevelTempo{126.0};
constexpr int kLevelBars = 16;
constexpr int kBarsPerChord = 2;

struct LevelChord {
  int bass;
  std::array<int, 3> pad;
  std::array<int, 4> arpeggio;
};

constexpr LevelChord kAm{45, {57, 60, 64}, {69, 72, 76, 81}};
constexpr LevelChord kF{41, {57, 60, 65}, {65, 69, 72, 77}};
constexpr LevelChord kC{48, {55, 60, 64}, {67, 72, 76, 79}};
constexpr LevelChord kG{43, {55, 59, 62}, {67, 71, 74, 79}};
constexpr LevelChord kE{40, {56, 59, 64}, {64, 68, 71, 76}};

// Am F C G, then Am F G E, whose E major pulls back into the A minor at the start.
constexpr std::array<LevelChord, kLevelBars / kBarsPerChord> kLevelChords{kAm, kF, kC, kG,
                                                                          kAm, kF, kG, kE};

// The bass's eighths, as octaves above the root: the pulse that drives the level.
constexpr std::array<int, 8> kBassOctaves{0, 0, 12, 0, 0, 12, 0, 12};

// The lead's hook over the second eight bars.
constexpr std::array<TuneNote, 30> kLevelTune{{
    {8, 0.0, 1.5, 76},  {8, 1.5, 0.5, 74},  {8, 2.0, 1.0, 72},  {8, 3.0, 0.5, 71},
    {8, 3.5, 0.5, 72},  {9, 0.0, 3.0, 69},  {9, 3.0, 1.0, 64},  {10, 0.0, 1.5, 72},
    {10, 1.5, 0.5, 74}, {10, 2.0, 1.0, 72}, {10, 3.0, 1.0, 69}, {11, 0.0, 2.0, 77},
    {11, 2.0, 1.0, 76}, {11, 3.0, 1.0, 74}, {12, 0.0, 1.5, 74}, {12, 1.5, 0.5, 72},
    {12, 2.0, 1.0, 71}, {12, 3.0, 1.0, 67}, {13, 0.0, 2.0, 71}, {13, 2.0, 1.0, 74},
    {13, 3.0, 1.0, 79}, {14, 0.0, 1.5, 76}, {14, 1.5, 0.5, 80}, {14, 2.0, 1.0, 76},
    {14, 3.0, 1.0, 71}, {15, 0.0, 2.0, 68}, {15, 2.0, 0.5, 71}, {15, 2.5, 0.5, 74},
    {15, 3.0, 0.5, 76}, {15, 3.5, 0.5, 80},
}};

void addDrums(LoopBuffer& loop, const Tempo& tempo) {
  std::uint32_t seed = 0xD2E30000u;
  for (int b = 0; b < kLevelBars; ++b) {
    const bool lastBar = b == kLevelBars - 1;
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      addKick(loop, tempo.atBar(b, beat), 0.6);
      const bool openHat = b % 2 == 1 && beat == kBeatsPerBar - 1;
      addHat(loop, tempo.atBar(b, beat + 0.5), openHat ? 0.15 : 0.03, openHat ? 0.06 : 0.07,
             ++seed);
      addHat(loop, tempo.atBar(b, beat + 0.25), 0.02, 0.03, ++seed);
      addHat(loop, tempo.atBar(b, beat + 0.75), 0.02, 0.03, ++seed);
    }
    addClap(loop, tempo.atBar(b, 1), 0.32, ++seed);
    if (!lastBar) {
      addClap(loop, tempo.atBar(b, 3), 0.32, ++seed);
      continue;
    }
    // A roll of sixteenths rising into the loop's first beat.
    for (int s = 0; s < 4; ++s) {
      addClap(loop, tempo.atBar(b, 3 + 0.25 * s), 0.12 + 0.06 * s, ++seed);
    }
  }
}

// Noise swept upwards over the last two beats, gone by the first beat of the loop.
void addRiser(LoopBuffer& loop, const Tempo& tempo) {
  NoiseGenerator noise(0x7153E001u);
  StateVariableFilter band;
  const double length = tempo.seconds(2);
  loop.add(tempo.atBar(kLevelBars - 1, 2), length, [&](double t) {
    const double p = t / length;
    band.set(expSweep(400.0, 6000.0, p), 1.5);
    const double fadeOut = std::min(1.0, (1.0 - p) / 0.06);
    return 0.08 * p * p * fadeOut * band.process(noise.next()).band;
  });
}

}  // namespace

Samples makeLevelMusic() {
  const Tempo& tempo = kLevelTempo;
  LoopBuffer loop(tempo.atBar(kLevelBars, 0));
  LoopBuffer echoed(loop.size());

  addDrums(loop, tempo);
  for (int b = 0; b < kLevelBars; ++b) {
    const LevelChord& chord = kLevelChords[static_cast<std::size_t>(b / kBarsPerChord)];
    if (b % kBarsPerChord == 0) {
      for (const int note : chord.pad) {
        addPad(loop, {tempo.atBar(b, 0), tempo.seconds(kBarsPerChord * kBeatsPerBar), note, 0.035});
      }
    }
    for (std::size_t e = 0; e < kBassOctaves.size(); ++e) {
      const double beat = 0.5 * static_cast<double>(e);
      addPluckBass(loop,
                   {tempo.atBar(b, beat), tempo.seconds(0.4), chord.bass + kBassOctaves[e], 0.26});
    }
    for (int s = 0; s < 4 * kBeatsPerBar; ++s) {
      const int note = chord.arpeggio[static_cast<std::size_t>(s % 4)];
      const NoteOn on{tempo.atBar(b, 0.25 * s), 0.08, note, 0.06};
      addPluck(echoed, on);
    }
  }
  for (const TuneNote& n : kLevelTune) {
    const NoteOn on{tempo.atBar(n.bar, n.beat), tempo.seconds(n.beats) * 0.9, n.note, 0.12};
    addLead(echoed, on);
  }
  addRiser(loop, tempo);
  // Three sixteenths: the echo syncopates against the beat.
  return finishLoop(loop, echoed, Echo(tempo.seconds(0.75), 0.35, 3500.0), 0.3);
}

std::span<const SoundRecipe> musicRecipes() {
  static constexpr std::array<SoundRecipe, 2> recipes{{
      {"menu_music.wav", &makeMenuMusic},
      {"level_music.wav", &makeLevelMusic},
  }};
  return recipes;
}

}  // namespace meteors::tools
