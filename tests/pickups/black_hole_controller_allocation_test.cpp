#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "counting_allocator/counting_allocator.h"
#include "pickups/black_hole_world.h"
#include "platform/physics/circle_collider_2d.h"

namespace meteors {
namespace {

constexpr int kPulled = 40;
constexpr float kRing = 2.5f;
constexpr int kWarmFrames = 10;
constexpr int kMeasuredFrames = 100;

TEST(BlackHoleControllerAllocationTest, PullingAFullCircleFrameAfterFrameAllocatesNothing) {
  testing::BlackHoleWorld world;
  world.controller->lifeSpan = 60;
  // Still objects all round the centre, each with a picture to shrink; none reaches the
  // centre collider within the run, so the same set is pulled every frame.
  for (int i = 0; i < kPulled; ++i) {
    GameObject& stone = world.engine.GetWorld().CreateObject("Stone");
    stone.SetLayer(GameLayers::kMeteors);
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kPulled;
    stone.GetTransform().SetPosition({kRing * std::cos(angle), kRing * std::sin(angle), 0});
    stone.AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    stone.AddChild(std::make_unique<GameObject>("Picture"));
  }
  world.controller->swallowSpeed = 0.5f;
  world.Pickup();
  for (int i = 0; i < kWarmFrames; ++i) world.RunFrame();
  ASSERT_EQ(world.controller->suckedObjectColliders.size(), static_cast<std::size_t>(kPulled));

  const long before = CountingAllocator::Allocations();
  for (int i = 0; i < kMeasuredFrames; ++i) world.RunFrame();
  EXPECT_EQ(CountingAllocator::Allocations() - before, 0);
  EXPECT_EQ(world.controller->suckedObjectColliders.size(), static_cast<std::size_t>(kPulled));
}

}  // namespace
}  // namespace meteors
