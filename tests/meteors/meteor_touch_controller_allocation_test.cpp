#include <gtest/gtest.h>

#include "core/game_pool_object_utility.h"
#include "counting_allocator/counting_allocator.h"
#include "meteors/meteor_play_world.h"
#include "meteors/meteor_touch_controller.h"

namespace meteors {
namespace {

constexpr int kWarmUpCopies = 4;
constexpr int kCopies = 16;
// The longest meteor tag, too long to be stored inside a short string.
constexpr const char* kLongTagged = "TeleportationMeteor";

// Meteors in play at once, each from a pool filled ahead.
void Fill(testing::MeteorPlayWorld& world) {
  GamePoolObjectUtility::Fill(world.engine.GetWorld(), &world.library.GetTemplate(kLongTagged),
                              kCopies);
}
// The last one's touch controller.
const MeteorTouchController* SpawnMeteors(testing::MeteorPlayWorld& world, int count) {
  const MeteorData* last = nullptr;
  for (int i = 0; i < count; ++i) last = &world.Spawn(kLongTagged, {static_cast<float>(i % 4), 3});
  return last->GetComponent<MeteorTouchController>();
}

TEST(MeteorTouchControllerAllocationTest, MeteorsFilledAheadReadTheirTagWithoutAllocating) {
  // A first game at the same peak leaves the routines' frames ready, as a level's first
  // minutes do; the meteors of the second game have never been in play.
  {
    testing::MeteorPlayWorld earlier;
    Fill(earlier);
    SpawnMeteors(earlier, kCopies);
  }
  testing::MeteorPlayWorld world;
  Fill(world);
  SpawnMeteors(world, kWarmUpCopies);

  const long before = CountingAllocator::Allocations();
  const MeteorTouchController* touch = SpawnMeteors(world, kCopies - kWarmUpCopies);
  EXPECT_EQ(CountingAllocator::Allocations() - before, 0);
  EXPECT_EQ(touch->meteorType, TagsAndLayers::FindTag(kLongTagged));
}

}  // namespace
}  // namespace meteors
