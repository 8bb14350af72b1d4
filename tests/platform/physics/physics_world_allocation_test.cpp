#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "counting_allocator/counting_allocator.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/runtime/engine.h"
#include "platform/scene/template.h"

namespace meteors {
namespace {

constexpr int kWarmUpCopies = 2;
constexpr int kLiveCopies = 40;
constexpr int kMeasuredCycles = 5;

// A falling body with a shape, and a child whose trigger has a body of its own.
std::unique_ptr<GameObject> FallingStone() {
  auto root = std::make_unique<GameObject>("Stone");
  root->AddComponent<Rigidbody2D>();
  root->AddComponent<CircleCollider2D>();
  auto halo = std::make_unique<GameObject>("Halo");
  halo->AddComponent<BoxCollider2D>()->SetTrigger(true);
  root->AddChild(std::move(halo));
  return root;
}

TEST(PhysicsWorldAllocationTest, CopiesKeptReadySwitchTheirBodiesOnWithoutAllocating) {
  Engine engine;
  World& world = engine.GetWorld();
  const Template stones(FallingStone());
  world.KeepCopiesReady(stones, kLiveCopies);
  std::vector<GameObject*> live;
  live.reserve(kLiveCopies);
  auto cycle = [&](int copies) {
    // In a column, each touching the next, so that contacts begin.
    for (int i = 0; i < copies; ++i) {
      live.push_back(&world.Instantiate(stones, Vec3{0, static_cast<float>(i) * 1.5f, 0}));
    }
    for (int frame = 0; frame < 10; ++frame) engine.RunFrame(1.0 / 60);
    for (GameObject* object : live) world.Destroy(*object);
    live.clear();
    engine.RunFrame(1.0 / 60);
  };
  // A short warm-up below the peak sets up the engine's own tables.
  cycle(kWarmUpCopies);

  const long before = CountingAllocator::Allocations();
  for (int i = 0; i < kMeasuredCycles; ++i) cycle(kLiveCopies);
  const long allocations = CountingAllocator::Allocations() - before;

  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(engine.GetPhysics().BodyCount(), 0u);
}

}  // namespace
}  // namespace meteors
