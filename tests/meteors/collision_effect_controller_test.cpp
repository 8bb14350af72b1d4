/*
 * Steps the engine by physics steps to check that the effect removes its object after one second
 * of game time, and that frames run while time is stopped do not count.
 */
#include "meteors/collision_effect_controller.h"

#include <gtest/gtest.h>

#include "platform/runtime/engine.h"
#include "platform/scene/ref.h"
#include "platform/time/clock.h"

namespace meteors {
namespace {

TEST(CollisionEffectControllerTest, RemovesItsObjectOneSecondOfGameTimeAfterItsFirstFrame) {
  Engine engine;
  GameObject& effect = engine.GetWorld().CreateObject("Spark");
  effect.AddComponent<CollisionEffectController>();
  const Ref<GameObject> alive(&effect);
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(Clock::kPhysicsStep);
  };

  frames(1);
  engine.GetClock().SetTimeScale(0);
  frames(100);
  EXPECT_TRUE(alive) << "paused game time does not count";
  engine.GetClock().SetTimeScale(1);
  // One second falls between 49 and 51 steps after the first frame, so the two checks close in on
  // it from both sides.
  frames(49);
  EXPECT_TRUE(alive);
  frames(2);
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace meteors
