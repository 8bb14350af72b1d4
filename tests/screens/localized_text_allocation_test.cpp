/*
 * Checks that changing the figure in a LocalizedText allocates no memory, both when it is given
 * through ShowFigure and when it is followed from an IntegerVariable. Everything is set up and run
 * for a frame before the count is taken, so that only the changes are measured.
 */
#include <gtest/gtest.h>

#include "core/integer_variable.h"
#include "counting_allocator/counting_allocator.h"
#include "platform/ui/text.h"
#include "screens/localized_text.h"
#include "screens/screens_world.h"

namespace meteors {
namespace {

// A figure in a level's text (the stars caught, the wave) changes while the level runs.
TEST(LocalizedTextAllocationTest, ANewFigureAllocatesNothingWhateverItsLength) {
  testing::ScreensWorld world;
  IntegerVariable wave;
  GameObject& given = world.engine.GetWorld().CreateObject("Given");
  given.AddComponent<Text>();
  auto* label = given.AddComponent<LocalizedText>();
  GameObject& followed = world.engine.GetWorld().CreateObject("Followed");
  Text* followedText = followed.AddComponent<Text>();
  // Kept inactive until the phrase and variable are set, so that the component finds them when it
  // is activated.
  followed.SetActive(false);
  auto* banner = followed.AddComponent<LocalizedText>();
  banner->phrase = "WaveBanner";
  banner->figureVariable = &wave;
  followed.SetActive(true);
  world.RunFrame();

  const long before = CountingAllocator::Allocations();
  // From one character to eleven, sign included. The lowest int is written as a subtraction
  // because 2147483648 does not fit in an int.
  for (const int figure : {1, 22, 333333, -2147483647 - 1, 2147483647}) {
    label->ShowFigure(figure);
    wave.SetIntegerValue(figure);
    world.RunFrame();
  }
  const long allocations = CountingAllocator::Allocations() - before;

  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(followedText->GetText(), "Wave 2147483647");
}

}  // namespace
}  // namespace meteors
