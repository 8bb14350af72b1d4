#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/game_pool_object_utility.h"
#include "core/recycle_game_object.h"
#include "core/recycle_probe.h"
#include "counting_allocator/counting_allocator.h"
#include "platform/runtime/engine.h"
#include "platform/scene/template.h"

namespace meteors {
namespace {

constexpr int kLiveObjects = 50;
constexpr int kWarmCycles = 3;
constexpr int kMeasuredCycles = 20;

TEST(GamePoolObjectUtilityAllocationTest, AWarmPoolCyclesWithoutAllocating) {
  Engine engine;
  GamePoolObjectUtility::ClearThePool();
  auto root = std::make_unique<GameObject>("Pebble");
  root->AddComponent<RecycleGameObject>();
  root->AddComponent<testing::RecycleProbe>();
  root->AddChild(std::make_unique<GameObject>("Picture"));
  const Template pebble(std::move(root));
  std::vector<GameObject*> live;
  live.reserve(kLiveObjects);

  auto cycle = [&] {
    for (int i = 0; i < kLiveObjects; ++i) {
      live.push_back(&GamePoolObjectUtility::Instantiate(&pebble, {static_cast<float>(i), 10, 0},
                                                         static_cast<float>(i)));
    }
    engine.RunFrame(1.0 / 60);
    for (GameObject* object : live) GamePoolObjectUtility::Destroy(*object);
    live.clear();
    engine.RunFrame(1.0 / 60);
  };
  const long warmStart = CountingAllocator::Allocations();
  for (int i = 0; i < kWarmCycles; ++i) cycle();
  ASSERT_GT(CountingAllocator::Allocations(), warmStart)
      << "filling the pool allocates, and is counted";

  const long before = CountingAllocator::Allocations();
  for (int i = 0; i < kMeasuredCycles; ++i) cycle();
  const long allocations = CountingAllocator::Allocations() - before;

  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(engine.GetWorld().ObjectCount(), 1u + 2u * kLiveObjects) << "the pool and 50 copies";
}

}  // namespace
}  // namespace meteors
