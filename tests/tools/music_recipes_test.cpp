#include "sound_synth/music_recipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace meteors::tools {

void PrintTo(const SoundRecipe& recipe, std::ostream* out) { *out << recipe.fileName; }

namespace {

// Each loop is made once a run of the tests: making one takes a second or two.
const Samples& Made(const SoundRecipe& recipe) {
  static std::map<std::string_view, Samples> made;
  auto [entry, added] = made.try_emplace(recipe.fileName);
  if (added) entry->second = recipe.make();
  return entry->second;
}

class MusicLoopTest : public ::testing::TestWithParam<SoundRecipe> {};

// A click where the loop wraps is a step that stands out from the steps around it.
TEST_P(MusicLoopTest, RunsFromItsLastSampleIntoItsFirstAsSmoothlyAsBetweenItsOthers) {
  const Samples& loop = Made(GetParam());
  const std::size_t around = kMusicSampleRate / 100;  // 10 ms either side
  ASSERT_GT(loop.size(), 2 * around);
  float biggest = 0;
  for (std::size_t i = 0; i < around; ++i) {
    biggest = std::max(biggest, std::abs(loop[i + 1] - loop[i]));
    const std::size_t j = loop.size() - 2 - i;
    biggest = std::max(biggest, std::abs(loop[j + 1] - loop[j]));
  }

  const float wrap = std::abs(loop.front() - loop.back());

  // A quarter more than the biggest neighbour: the music's own attacks may fall right there.
  EXPECT_LE(wrap, 1.25f * biggest) << "the step from the last sample to the first is " << wrap
                                   << " of full scale, the biggest within 10 ms of it " << biggest;
}

TEST_P(MusicLoopTest, LastsTwentyToFortySecondsAndStaysBelowFullScale) {
  const Samples& loop = Made(GetParam());
  const double seconds = static_cast<double>(loop.size()) / kMusicSampleRate;
  float peak = 0;
  for (float s : loop) peak = std::max(peak, std::abs(s));

  EXPECT_GE(seconds, kMinMusicSeconds);
  EXPECT_LE(seconds, kMaxMusicSeconds);
  EXPECT_LE(peak, dbToGain(kMusicPeakDb) + 1e-6) << "full scale is 1";
  EXPECT_GT(peak, 0.5f) << "the loop is not silent";
}

INSTANTIATE_TEST_SUITE_P(EachLoop, MusicLoopTest,
                         ::testing::ValuesIn(musicRecipes().begin(), musicRecipes().end()),
                         [](const ::testing::TestParamInfo<SoundRecipe>& info) {
                           const std::string_view file = info.param.fileName;
                           return std::string(file.substr(0, file.find('.')));
                         });

}  // namespace
}  // namespace meteors::tools
