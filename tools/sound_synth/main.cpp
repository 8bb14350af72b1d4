// Writes the game's sound effects as WAV files into the folder named on the command line.
// Run by the build (target `sounds`); the output is identical on every run.

#include <cmath>
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "sound_synth/sound_recipes.h"
#include "sound_synth/wav_writer.h"

namespace {

using namespace meteors::tools;

// Guards against a recipe edit producing something the game should not ship.
void check(const SoundRecipe& recipe, const Samples& samples) {
  const std::string name(recipe.fileName);
  if (samples.empty()) {
    throw std::runtime_error(name + ": recipe produced no samples");
  }
  if (static_cast<double>(samples.size()) >= kMaxSeconds * kSampleRate) {
    throw std::runtime_error(name + ": longer than " + std::to_string(kMaxSeconds) + " s");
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
              << "Writes the game's WAV sound effects into OUTPUT_DIR.\n";
    return 2;
  }
  const std::filesystem::path outputDir = argv[1];
  try {
    std::filesystem::create_directories(outputDir);
    const WavWriter writer(kSampleRate);
    for (const SoundRecipe& recipe : soundRecipes()) {
      const Samples samples = recipe.make();
      check(recipe, samples);
      writer.write(outputDir / recipe.fileName, samples);
    }
  } catch (const std::exception& error) {
    std::cerr << "sound_synth: error: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
