#pragma once

// The game's music, made like its sound effects: each recipe returns one whole loop of mono
// samples at kMusicSampleRate, a whole number of bars long and peaking at kMusicPeakDb,
// whose last sample runs into its first as any sample runs into the next.

#include <span>

#include "sound_synth/sound_recipes.h"

namespace meteors::tools {

// Half the effects' rate: the music is mostly below 8 kHz, and its files half the size.
inline constexpr int kMusicSampleRate = kSampleRate / 2;
// Below the effects' peak, so that the music leaves them room in the mix.
inline constexpr double kMusicPeakDb = -3.0;
inline constexpr double kMinMusicSeconds = 20.0;
inline constexpr double kMaxMusicSeconds = 40.0;

// Calm, for the menus: bells arpeggiating over slow pads in D major, 80 BPM, 8 bars.
[[nodiscard]] Samples makeMenuMusic();
// Driving, for the level: four to the floor, pulsing bass and a lead in A minor, 126 BPM,
// 16 bars.
[[nodiscard]] Samples makeLevelMusic();

// Every music loop the game ships. tools/CMakeLists.txt lists the same names.
[[nodiscard]] std::span<const SoundRecipe> musicRecipes();

}  // namespace meteors::tools
