/*
 * Checks the two things the explosion meteor does beyond an ordinary one: its tint pulses with
 * game time, and exploding swaps it for an explosion at its picture. The glow cases run the clock
 * to a given time and compare the colour, while the other tests look at one meteor directly.
 * Position and rotation are set apart on purpose, so that the picture's place cannot be confused
 * with the meteor's.
 */
#include "meteors/explosion_meteor_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/game_names.h"
#include "core/recycle_game_object.h"
#include "meteors/meteor_play_world.h"
#include "platform/render/sprite_renderer.h"
#include "support/case_name.h"

namespace meteors {
namespace {

constexpr float kTolerance = 1e-4f;

struct GlowCase {
  const char* name;
  double gameSeconds;
  float p;  // the green and blue of the tint
};

class ExplosionMeteorGlowTest : public ::testing::TestWithParam<GlowCase> {};

// The pulse runs on the game clock from the start: red (p = 0), its own colours (p = 1).
TEST_P(ExplosionMeteorGlowTest, TheBodyPulsesBetweenRedAndItsOwnColoursOnTheGameClock) {
  testing::MeteorPlayWorld world;
  // Game time stands still during the spawn, so the frames counted below start from zero.
  world.engine.GetClock().SetTimeScale(0);
  MeteorData& meteor = world.Spawn("ExplosionMeteor", {0, 0});
  world.engine.GetClock().SetTimeScale(1);
  // 1.5 seconds give 75 frames. Rounding matters because a quotient a hair under 75 would be cut
  // to 74 by the cast alone.
  for (int i = 0; i < static_cast<int>(std::lround(GetParam().gameSeconds / 0.02)); ++i) {
    world.RunFrame();
  }
  ASSERT_NEAR(world.engine.GetClock().GameTime(), GetParam().gameSeconds, 1e-9);

  const Color tint = meteor.GetComponent<ExplosionMeteorController>()->meteorBodyRenderer->color;
  // Red and alpha stay full, so green and blue alone carry the pulse: 0, 0.5, 1, 0.5 and 0 again
  // over two seconds.
  EXPECT_EQ(tint.r, 1);
  EXPECT_NEAR(tint.g, GetParam().p, kTolerance);
  EXPECT_NEAR(tint.b, GetParam().p, kTolerance);
  EXPECT_EQ(tint.a, 1);
}

INSTANTIATE_TEST_SUITE_P(GameTimes, ExplosionMeteorGlowTest,
                         ::testing::Values(GlowCase{"FullyRedAtTheStart", 0, 0},
                                           GlowCase{"HalfWayUp", 0.5, 0.5f},
                                           GlowCase{"OwnColoursAtOneSecond", 1, 1},
                                           GlowCase{"HalfWayDown", 1.5, 0.5f},
                                           GlowCase{"RedAgainAtTwoSeconds", 2, 0}),
                         CaseName());

TEST(ExplosionMeteorControllerTest, TheGlowTintsThePictureOfTheMeteor) {
  testing::MeteorPlayWorld world;
  MeteorData& meteor = world.Spawn("ExplosionMeteor", {0, 0});
  EXPECT_EQ(meteor.GetComponent<ExplosionMeteorController>()->meteorBodyRenderer.Get(),
            meteor.Object().Child(0)->GetComponent<SpriteRenderer>());
}

TEST(ExplosionMeteorControllerTest, ExplodingLeavesAnUnpooledExplosionAtThePictureAndPutsItAway) {
  testing::MeteorPlayWorld world;
  MeteorData& meteor = world.Spawn("ExplosionMeteor", {1, 2});
  meteor.GetTransform().SetRotation(40);
  GameObject& picture = *meteor.Object().Child(0);
  picture.GetTransform().SetLocalPosition({2, 0, 0});
  // Copied before the explosion, since the meteor is put away by the call.
  const Vec3 at = picture.GetTransform().Position();

  meteor.GetComponent<ExplosionMeteorController>()->Explode();

  EXPECT_FALSE(meteor.Object().ActiveSelf()) << "back in the pool";
  GameObject* explosion = world.engine.GetWorld().FindWithTag(GameTags::kExplosion);
  ASSERT_NE(explosion, nullptr);
  EXPECT_EQ(explosion->GetTransform().Position(), at);
  // The meteor was turned by 40 degrees, and the explosion must not take that over.
  EXPECT_EQ(explosion->GetTransform().Rotation(), 0);
  EXPECT_EQ(explosion->Parent(), nullptr) << "a plain copy, in no pool";
  EXPECT_EQ(explosion->GetComponent<RecycleGameObject>(), nullptr);
}

}  // namespace
}  // namespace meteors
