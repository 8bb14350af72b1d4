/*
 * Counts heap allocations while objects are created and destroyed in bulk, and expects none once
 * their storage is ready. The first two tests go through GamePoolObjectUtility, warmed by use or
 * by Fill; the other two go through World, with copies prepared by KeepCopiesReady. In each,
 * preparation must come before the first reading of the counter, and frames run within the
 * measured part so that their work is counted as well.
 */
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

// Each copy is two objects, the root and its picture, which is why the object counts below double
// the number of copies.
std::unique_ptr<GameObject> PooledPebble() {
  auto root = std::make_unique<GameObject>("Pebble");
  root->AddComponent<RecycleGameObject>();
  root->AddComponent<testing::RecycleProbe>();
  root->AddChild(std::make_unique<GameObject>("Picture"));
  return root;
}

TEST(GamePoolObjectUtilityAllocationTest, AWarmPoolCyclesWithoutAllocating) {
  Engine engine;
  // The pool is reached through static calls and outlasts a test, so it is emptied before this
  // engine uses it.
  GamePoolObjectUtility::ClearThePool();
  const Template pebble(PooledPebble());
  std::vector<GameObject*> live;
  // Reserved ahead, so the test's own list never grows while allocations are counted.
  live.reserve(kLiveObjects);

  auto cycle = [&] {
    for (int i = 0; i < kLiveObjects; ++i) {
      live.push_back(&GamePoolObjectUtility::Instantiate(
          engine.GetWorld(), &pebble, {static_cast<float>(i), 10, 0}, static_cast<float>(i)));
    }
    // One frame with the copies alive and one after they are given back, so both kinds of frame
    // are measured.
    engine.RunFrame(1.0 / 60);
    for (GameObject* object : live) GamePoolObjectUtility::Destroy(*object);
    live.clear();
    engine.RunFrame(1.0 / 60);
  };
  const long warmStart = CountingAllocator::Allocations();
  for (int i = 0; i < kWarmCycles; ++i) cycle();
  // Shows that the counter works: if it counted nothing, the zero expected below would prove
  // nothing.
  ASSERT_GT(CountingAllocator::Allocations(), warmStart)
      << "filling the pool allocates, and is counted";

  const long before = CountingAllocator::Allocations();
  for (int i = 0; i < kMeasuredCycles; ++i) cycle();
  // The difference is taken before the checks, which may allocate themselves.
  const long allocations = CountingAllocator::Allocations() - before;

  EXPECT_EQ(allocations, 0);
  // 1 pool, 50 roots and 50 pictures make 101. The 20 measured cycles ask for 1000 copies, so a
  // higher count would mean that some weren't reused.
  EXPECT_EQ(engine.GetWorld().ObjectCount(), 1u + 2u * kLiveObjects) << "the pool and 50 copies";
}

// The level's case: pools filled when it starts, then the first time the level reaches
// its peak is already free, for many frames, after a short warm-up below the peak.
TEST(GamePoolObjectUtilityAllocationTest, AFilledPoolReachesItsPeakWithoutAllocating) {
  constexpr int kWarmUpObjects = 5;
  Engine engine;
  GamePoolObjectUtility::ClearThePool();
  const Template pebble(PooledPebble());
  GamePoolObjectUtility::Fill(engine.GetWorld(), &pebble, kLiveObjects);
  std::vector<GameObject*> live;
  live.reserve(kLiveObjects);

  auto cycle = [&](int objects) {
    for (int i = 0; i < objects; ++i) {
      live.push_back(&GamePoolObjectUtility::Instantiate(
          engine.GetWorld(), &pebble, {static_cast<float>(i), 10, 0}, static_cast<float>(i)));
    }
    for (int frame = 0; frame < 10; ++frame) engine.RunFrame(1.0 / 60);
    for (GameObject* object : live) GamePoolObjectUtility::Destroy(*object);
    live.clear();
    engine.RunFrame(1.0 / 60);
  };
  // Uses 5 of the 50 copies. The other 45 are first needed inside the measured part, where only
  // Fill can have provided them.
  cycle(kWarmUpObjects);

  const long before = CountingAllocator::Allocations();
  for (int i = 0; i < kMeasuredCycles; ++i) cycle(kLiveObjects);
  const long allocations = CountingAllocator::Allocations() - before;

  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(engine.GetWorld().ObjectCount(), 1u + 2u * kLiveObjects) << "the pool and 50 copies";
}

// Effects the game creates and destroys for good, copied ahead to their peak.
TEST(GamePoolObjectUtilityAllocationTest, CopiesKeptReadyMakeAPeakOfEffectsWithoutAllocating) {
  Engine engine;
  World& world = engine.GetWorld();
  auto root = std::make_unique<GameObject>("Sparks");
  // Text too long for a string's inner buffer needs heap storage, so a copy that built its label
  // only when handed out would be counted.
  root->AddComponent<testing::RecycleProbe>()->label = "a label longer than any short string";
  root->AddChild(std::make_unique<GameObject>("Spark"));
  const Template sparks(std::move(root));
  // There is no warm-up cycle here: the first peak is already measured, so this call alone has to
  // make all the room.
  world.KeepCopiesReady(sparks, kLiveObjects);
  std::vector<GameObject*> live;
  live.reserve(kLiveObjects);

  const long before = CountingAllocator::Allocations();
  for (int cycle = 0; cycle < kMeasuredCycles; ++cycle) {
    // 50 copies are taken in each of 20 cycles, 1000 in all from 50 kept ones, so destroyed copies
    // have to become ready again without allocating.
    for (int i = 0; i < kLiveObjects; ++i) {
      live.push_back(&world.Instantiate(sparks, Vec3{static_cast<float>(i), 0, 0}));
    }
    engine.RunFrame(1.0 / 60);
    for (GameObject* object : live) world.Destroy(*object);
    live.clear();
    engine.RunFrame(1.0 / 60);
  }
  const long allocations = CountingAllocator::Allocations() - before;

  EXPECT_EQ(allocations, 0);
}

// Two effects of different templates at their peaks in the same frame, as a blast that
// sets off another among breaking meteors: the room made for each adds up.
TEST(GamePoolObjectUtilityAllocationTest,
     CopiesOfTwoTemplatesKeptReadyPeakTogetherWithoutAllocating) {
  Engine engine;
  World& world = engine.GetWorld();
  const Template sparks(std::make_unique<GameObject>("Sparks"));
  const Template smoke(std::make_unique<GameObject>("Smoke"));
  world.KeepCopiesReady(sparks, kLiveObjects);
  world.KeepCopiesReady(smoke, kLiveObjects);
  std::vector<GameObject*> live;
  live.reserve(2 * kLiveObjects);

  const long before = CountingAllocator::Allocations();
  // Taken in turn, so both templates reach 50 live copies in the same frame, 100 together.
  for (int i = 0; i < kLiveObjects; ++i) {
    live.push_back(&world.Instantiate(sparks));
    live.push_back(&world.Instantiate(smoke));
  }
  engine.RunFrame(1.0 / 60);
  for (GameObject* object : live) world.Destroy(*object);
  engine.RunFrame(1.0 / 60);
  const long allocations = CountingAllocator::Allocations() - before;

  EXPECT_EQ(allocations, 0);
  // All 100 copies are back in keeping after the frame that follows their destruction, ready for
  // another peak.
  EXPECT_EQ(world.KeptCopies(), 2u * kLiveObjects);
}

}  // namespace
}  // namespace meteors
