/*
 * Checks that drawing glows for low meteors makes no allocations once the level is warm. The pool
 * is filled, the meteors are spawned and two frames run before the allocation counter is read, so
 * memory taken on first use stays out of the measured ten frames.
 */
#include <gtest/gtest.h>

#include "core/game_names.h"
#include "core/game_pool_object_utility.h"
#include "counting_allocator/counting_allocator.h"
#include "level/ground_base_glow.h"
#include "meteors/meteor_play_world.h"

namespace meteors {
namespace {

constexpr int kMeteors = 8;
constexpr float kBaseY = -5;

TEST(GroundBaseGlowAllocationTest, LowMeteorsGlowWithoutAllocating) {
  testing::MeteorPlayWorld world;
  world.Obstacle(GameTags::kGroundBase.Name(), {0, kBaseY});
  GameObject& object = world.engine.GetWorld().CreateObject("Ground Base Glow");
  object.SetActive(false);
  auto& glow = *object.AddComponent<GroundBaseGlow>();
  glow.glowCount = kMeteors / 2;
  // With no wait between searches, the measured frames cover searching as well as following
  // meteors already found.
  glow.searchSeconds = 0;
  object.SetActive(true);
  GamePoolObjectUtility::Fill(world.engine.GetWorld(), &world.library.GetTemplate("NormalMeteor"),
                              kMeteors);
  // From a little over the base to the top of the band, more of them than there are glows.
  for (int i = 0; i < kMeteors; ++i) {
    world.Spawn({static_cast<float>(i) - kMeteors / 2, kBaseY + 1.5f + 0.3f * i});
  }
  // These frames also bring the glows up to their limit of 4.
  world.RunFrames(2);
  ASSERT_EQ(glow.Glows().size(), static_cast<std::size_t>(glow.glowCount));

  const long before = CountingAllocator::Allocations();
  world.RunFrames(10);
  EXPECT_EQ(CountingAllocator::Allocations() - before, 0);
  EXPECT_EQ(glow.Glows().size(), static_cast<std::size_t>(glow.glowCount));
}

}  // namespace
}  // namespace meteors
