/*
 * Checks that an object carrying DestroyAfterTime goes once its delay has passed in game time, and
 * that being pooled does not save it. Both tests step a LayoutWorld frame by frame to a chosen
 * game time and watch the object through a Ref, which turns false once the object is destroyed.
 */
#include "screens/destroy_after_time.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/object_pool.h"
#include "platform/scene/ref.h"
#include "screens/layout_world.h"

namespace meteors {
namespace {

using testing::LayoutWorld;

class DestroyAfterTimeTest : public ::testing::Test {
 protected:
  LayoutWorld world;
};

TEST_F(DestroyAfterTimeTest, DestroysItsObjectAfterTheTimeInGameTimeThatStandsStillAtScaleZero) {
  auto component = std::make_unique<DestroyAfterTime>();
  // The object must outlive start + 0.45 and be gone by start + 0.55, a margin of three 1/60 s
  // frames on either side of the half second.
  component->destroyTime = 0.5f;
  GameObject& object = world.engine.GetWorld().CreateObject("Spark");
  object.AddComponent(std::move(component));
  const Ref<GameObject> handle(&object);
  world.RunFrame();
  const double start = world.engine.GetClock().GameTime();

  world.RunUntilGameTime(start + 0.4);
  world.engine.GetClock().SetTimeScale(0);
  // At scale 1 these frames would last two seconds, four times the delay, so a timer running on
  // real time would fire here.
  for (int frame = 0; frame < 120; ++frame) world.RunFrame();
  EXPECT_TRUE(handle);
  world.engine.GetClock().SetTimeScale(1);
  world.RunUntilGameTime(start + 0.45);
  EXPECT_TRUE(handle);
  world.RunUntilGameTime(start + 0.55);
  EXPECT_FALSE(handle);
}

TEST_F(DestroyAfterTimeTest, APooledObjectIsDestroyedNotReturnedToThePool) {
  const auto spark = LayoutWorld::TemplateWith<DestroyAfterTime>(true, [](auto&) {});
  GameObject& first =
      GamePoolObjectUtility::Instantiate(world.engine.GetWorld(), spark.get(), {}, 0);
  const Ref<GameObject> handle(&first);
  // Fetched while the first copy still exists, since the pool is reached through that copy's
  // parent.
  const ObjectPool& pool = *first.Parent()->GetComponent<ObjectPool>();

  world.RunUntilGameTime(1.1);
  ASSERT_FALSE(handle);
  GameObject& second =
      GamePoolObjectUtility::Instantiate(world.engine.GetWorld(), spark.get(), {}, 0);

  EXPECT_TRUE(second.ActiveSelf());
  // The destroyed copy's entry stays in the list, so the new copy is the second and last.
  EXPECT_EQ(pool.PoolInstances().size(), 2u);
  EXPECT_EQ(pool.PoolInstances().back().Get(), second.GetComponent<RecycleGameObject>());
}

}  // namespace
}  // namespace meteors
