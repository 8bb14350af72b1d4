#pragma once

// One short function per game sound. Each returns finished mono samples at kSampleRate:
// shorter than one second, peak at about -1 dBFS, faded at the end.

#include <span>
#include <string_view>

#include "sound_synth/synth.h"

namespace meteors::tools {

inline constexpr double kPeakDb = -1.0;
inline constexpr double kMaxSeconds = 1.0;  // every sound must be shorter than this

[[nodiscard]] Samples makeBreak();          // rocky crack: falling low-passed noise, crackle, thump
[[nodiscard]] Samples makeThrow();          // airy whoosh: band-passed noise sweeping up then down
[[nodiscard]] Samples makeCollect();        // bright three-note chime
[[nodiscard]] Samples makeExplosion();      // deep boom with rumble tail
[[nodiscard]] Samples makeButtonClick();    // soft UI pop
[[nodiscard]] Samples makePowerUp();        // rising arpeggio over an upward sweep
[[nodiscard]] Samples makeBlackHole();      // swirling, falling whoosh into a deep hum
[[nodiscard]] Samples makeWaveBanner();     // two-note rising call over an airy swell
[[nodiscard]] Samples makeNewBest();        // short major fanfare ending on a held chord
[[nodiscard]] Samples makeNewBestBanner();  // quick rising arpeggio with a glitter on top

struct SoundRecipe {
  std::string_view fileName;  // written into the output folder
  Samples (*make)();
};

// Every sound the game ships, in a fixed order. tools/CMakeLists.txt lists the same names.
[[nodiscard]] std::span<const SoundRecipe> soundRecipes();

}  // namespace meteors::tools
