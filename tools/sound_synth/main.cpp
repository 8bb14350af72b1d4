// Writes the game's sound effects and music as WAV files into the folder named on the
// command line.
// Run by the build (target `sounds`); the output is identical on every run.

#include <cmath>
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "sound_synth/music_recipes.h"
#include "sound_synth/sound_recipes.h"
#include "sound_synth/wav_writer.h"

namespace {

using namespace meteors::tools;

// Guards against a recipe edit producing something the game should not ship.
void check(const SoundRecipe& recipe, const Samples& samples, double minSeconds, double maxSeconds,
           int sampleRate) {
  const std::string name(recipe.fileName);
  if (samples.empty()) {
    throw std::runtime_error(name + ": recipe produced no samples");
  }
  const double seconds = static_cast<double>(samples.size()) / sampleRate;
  if (seconds < minSeconds || seconds >= maxSeconds) {
    throw std::runtime_error(name + ": " + std::to_string(seconds) + " s long, not within " +
                             std::to_string(minSeconds) + " to " + std::to_string(maxSeconds) +
                             " s");
  }
  for (float s : samples) {
    if (!std::isfinite(s) || std::abs(s) > 1.0f) {
      throw std::runtime_error(name + ": sample outside [-1, 1] (clipping or NaN)");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << (argc > 0 ? argv[0] : "sound_synth") << " OUTPUT_DIR\n"
              << "Writes the game's WAV sound effects and music into OUTPUT_DIR.\n";
    return 2;
  }
  const std::filesystem::path outputDir = argv[1];
  try {
    std::filesystem::create_directories(outputDir);
    const WavWriter writer(kSampleRate);
    for (const SoundRecipe& recipe : soundRecipes()) {
      const Samples samples = recipe.make();
      check(recipe, samples, 0.0, kMaxSeconds, kSampleRate);
      writer.write(outputDir / recipe.fileName, samples);
    }
    const WavWriter musicWriter(kMusicSampleRate);
    for (const SoundRecipe& recipe : musicRecipes()) {
      const Samples samples = recipe.make();
      check(recipe, samples, kMinMusicSeconds, kMaxMusicSeconds, kMusicSampleRate);
      musicWriter.write(outputDir / recipe.fileName, samples);
    }
  } catch (const std::exception& error) {
    std::cerr << "sound_synth: error: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
