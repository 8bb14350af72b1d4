#include <box2d/box2d.h>
#include <gtest/gtest.h>

namespace meteors {
namespace {

// Three hundred overlapping circles take far longer than the clock's microsecond to step,
// so the library's own timer would report the step.
TEST(Box2dStepTimerTest, ACrowdedStepReadsNoClock) {
  b2World world(b2Vec2(0.0f, -10.0f));
  b2CircleShape circle;
  circle.m_radius = 0.5f;
  for (int i = 0; i < 300; ++i) {
    b2BodyDef body;
    body.type = b2_dynamicBody;
    body.position.Set(static_cast<float>(i % 10) * 0.3f, static_cast<float>(i / 10) * 0.3f);
    world.CreateBody(&body)->CreateFixture(&circle, 1.0f);
  }
  for (int step = 0; step < 5; ++step) world.Step(1.0f / 60.0f, 8, 3);

  const b2Profile& profile = world.GetProfile();
  EXPECT_EQ(profile.step, 0.0f);
  EXPECT_EQ(profile.collide, 0.0f);
  EXPECT_EQ(profile.solve, 0.0f);
}

}  // namespace
}  // namespace meteors
