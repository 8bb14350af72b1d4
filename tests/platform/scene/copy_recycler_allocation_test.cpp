/*
 * Checks that copies of one template can be made and destroyed over and over without allocating.
 * Each cycle makes thirty copies, runs a frame, destroys them and runs another frame, which leaves
 * thirty trees kept for the next cycle. Warm-up cycles do the allocating first; the measured
 * cycles must then leave the allocation counter where it was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "counting_allocator/counting_allocator.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"

namespace meteors {
namespace {

constexpr int kLiveCopies = 30;
// Enough for every list the frames use, contacts included, to reach its size.
constexpr int kWarmCycles = 10;
constexpr int kMeasuredCycles = 20;

// Fields that own memory: a copy made afresh would allocate for each of them.
class Debris : public Component {
 public:
  std::string caption = "a caption too long to fit inside the string itself";
  std::vector<int> shards{1, 2, 3, 4, 5, 6, 7, 8};
};

// A break effect's like: a picture, a trigger circle, a body, and a child picture.
std::unique_ptr<GameObject> Effect() {
  auto root = std::make_unique<GameObject>("A rather long effect name");
  root->AddComponent<SpriteRenderer>()->sprite =
      Sprite("effects/pieces_of_something", "sprites/effects/pieces_of_something.svg");
  root->AddComponent<CircleCollider2D>()->SetTrigger(true);
  root->AddComponent<Debris>();
  auto child = std::make_unique<GameObject>("Another long name for the child");
  child->AddComponent<CircleCollider2D>();
  child->AddComponent<Rigidbody2D>();
  root->AddChild(std::move(child));
  return root;
}

TEST(CopyRecyclerAllocationTest, EffectsMadeAndDestroyedAgainAndAgainAllocateNothing) {
  Engine engine;
  World& world = engine.GetWorld();
  const Template effect(Effect());
  std::vector<GameObject*> live;
  // Reserved ahead so that the test's own list never adds to the count; clear in the cycle keeps
  // this capacity.
  live.reserve(kLiveCopies);
  auto cycle = [&] {
    for (int i = 0; i < kLiveCopies; ++i) {
      live.push_back(&world.Instantiate(effect, Vec3{static_cast<float>(i), 0, 0}));
    }
    engine.RunFrame(1.0 / 60);
    for (GameObject* object : live) world.Destroy(*object);
    live.clear();
    engine.RunFrame(1.0 / 60);
  };
  const long warmStart = CountingAllocator::Allocations();
  for (int i = 0; i < kWarmCycles; ++i) cycle();
  // Also proves that the counter is counting; with a dead one the zero below would mean nothing.
  ASSERT_GT(CountingAllocator::Allocations(), warmStart) << "the first copies allocate";
  ASSERT_EQ(world.KeptCopies(), static_cast<std::size_t>(kLiveCopies));

  const long before = CountingAllocator::Allocations();
  for (int i = 0; i < kMeasuredCycles; ++i) cycle();

  EXPECT_EQ(CountingAllocator::Allocations() - before, 0);
  // Still thirty after twenty more cycles, so the kept trees were used again and did not pile up.
  EXPECT_EQ(world.KeptCopies(), static_cast<std::size_t>(kLiveCopies));
}

}  // namespace
}  // namespace meteors
