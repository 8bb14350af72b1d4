#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "core/game_pool_object_utility.h"
#include "core/recycle_game_object.h"
#include "core/recycle_probe.h"
#include "platform/runtime/engine.h"
#include "platform/scene/template.h"

// Every allocation of this test program passes through here and is counted; the memory
// itself comes from malloc as usual. The program holds only allocation tests, so the
// sanitizers keep their own allocator checks everywhere else.
namespace {
std::atomic<long> allocationCount{0};

void* CountedAllocation(std::size_t size) noexcept {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* memory = CountedAllocation(size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAllocation(size);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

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
  const long warmStart = allocationCount.load();
  for (int i = 0; i < kWarmCycles; ++i) cycle();
  ASSERT_GT(allocationCount.load(), warmStart) << "filling the pool allocates, and is counted";

  const long before = allocationCount.load();
  for (int i = 0; i < kMeasuredCycles; ++i) cycle();
  const long allocations = allocationCount.load() - before;

  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(engine.GetWorld().ObjectCount(), 1u + 2u * kLiveObjects) << "the pool and 50 copies";
}

}  // namespace
}  // namespace meteors
