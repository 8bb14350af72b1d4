/*
 * Counts heap allocations while routines start, wait and finish on objects that have not run one
 * before, and expects none. A warm-up on a single object first runs as many routines at once as
 * each measured cycle will. Only then is the allocation counter read, so the difference shows what
 * first use on a fresh object costs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "counting_allocator/counting_allocator.h"
#include "platform/runtime/engine.h"
#include "platform/time/routine.h"

namespace meteors {
namespace {

constexpr int kOwners = 40;
constexpr int kMeasuredCycles = 5;

class Owner : public Component {};

Routine WaitAFrameAndASecond() {
  co_await WaitForFrame();
  co_await WaitForSeconds(0.5f);
}

TEST(RoutineAllocationTest, RoutinesStartedAndFinishedOnObjectsThatNeverRanOneAllocateNothing) {
  Engine engine;
  World& world = engine.GetWorld();
  auto adopt = [&] {
    auto object = std::make_unique<GameObject>("Owner");
    object->AddComponent<Owner>();
    return world.Adopt(std::move(object)).GetComponent<Owner>();
  };
  // As many routines at once on one object first: their frames and queue room exist.
  Owner& warm = *adopt();
  for (int i = 0; i < kOwners; ++i) warm.StartRoutine(WaitAFrameAndASecond());
  // Sixty frames make one second, longer than the frame wait plus 0.5 s, so the warm-up routines
  // end here.
  for (int frame = 0; frame < 60; ++frame) engine.RunFrame(1.0 / 60);
  std::vector<Owner*> owners;
  for (int i = 0; i < kOwners * kMeasuredCycles; ++i) owners.push_back(adopt());
  engine.RunFrame(1.0 / 60);

  const long before = CountingAllocator::Allocations();
  for (int cycle = 0; cycle < kMeasuredCycles; ++cycle) {
    for (int i = 0; i < kOwners; ++i) {
      // Cycle 2 with i at 3 picks owner 83, so no owner is used twice.
      owners[static_cast<std::size_t>(cycle * kOwners + i)]->StartRoutine(WaitAFrameAndASecond());
    }
    for (int frame = 0; frame < 60; ++frame) engine.RunFrame(1.0 / 60);
  }
  const long allocations = CountingAllocator::Allocations() - before;

  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(engine.GetScheduler().PendingCount(), 0u);
}

}  // namespace
}  // namespace meteors
