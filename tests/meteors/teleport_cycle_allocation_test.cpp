#include <gtest/gtest.h>

#include "core/game_pool_object_utility.h"
#include "counting_allocator/counting_allocator.h"
#include "meteors/teleport_world.h"
#include "pickups/green_star_controller.h"

namespace meteors {
namespace {

constexpr int kWarmUpCopies = 4;
constexpr int kCopies = 16;

using StarWorld = testing::TeleportWorld<GreenStarController>;

// Three points and a pool filled ahead with every copy the test uses.
void Prepare(StarWorld& world) {
  world.Tune(1, 1);
  for (float x : {-2.0f, 0.0f, 2.0f}) world.AddPoint(x);
  GamePoolObjectUtility::Fill(world.engine.GetWorld(), world.jumper.get(), kCopies);
}

TEST(TeleportCycleAllocationTest, CopiesFilledAheadComeIntoPlayForTheFirstTimeWithoutAllocating) {
  // A first game at the same peak leaves the routines' frames ready, as a level's first
  // minutes do; the copies of the second game have never been used.
  {
    StarWorld earlier;
    Prepare(earlier);
    for (int i = 0; i < kCopies; ++i) earlier.Spawn({0, 3, 0});
  }
  StarWorld world;
  Prepare(world);
  for (int i = 0; i < kWarmUpCopies; ++i) world.Spawn({0, 3, 0});

  const long before = CountingAllocator::Allocations();
  for (int i = kWarmUpCopies; i < kCopies; ++i) world.Spawn({0, 3, 0});
  EXPECT_EQ(CountingAllocator::Allocations() - before, 0);
}

}  // namespace
}  // namespace meteors
