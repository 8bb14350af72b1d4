/*
 * Makes every break effect that the NormalMeteor skins name, solid and non-solid, and runs it to
 * its end. The circle is a trigger that grows by 0.5 units a second until the effect object is
 * destroyed after half a second.
 */
#include "meteors/meteor_pieces_effect_controller.h"

#include <gtest/gtest.h>

#include "meteors/meteor_pieces_controller.h"
#include "meteors/meteor_play_world.h"
#include "meteors/meteor_shape_controller.h"
#include "platform/physics/circle_collider_2d.h"

namespace meteors {
namespace {

// Each break effect of the NormalMeteor's skins, as the death handler makes it.
TEST(MeteorPiecesEffectControllerTest, EveryBreakEffectWidensItsCircleAndIsGoneAfterHalfASecond) {
  testing::MeteorPlayWorld world;
  const auto& shape = *world.library.GetTemplate("NormalMeteor")
                           .Root()
                           .GetComponentInChildren<MeteorShapeController>(true);
  for (const auto* skins : {&shape.meteorNormalSprites, &shape.meteorSolidSprites}) {
    for (const auto& skin : *skins) {
      ASSERT_NE(skin.pieces, nullptr) << skin.name;
      GameObject& effect = world.engine.GetWorld().Instantiate(*skin.pieces, Vec3{1, 2, 0}, 0.0f);
      // The reference turns false once the object is destroyed, which is how its end is seen;
      // effect and circle must not be touched after that.
      const Ref<GameObject> alive(&effect);
      ASSERT_NE(effect.GetComponent<MeteorPiecesEffectController>(), nullptr) << skin.name;
      ASSERT_NE(effect.GetComponent<MeteorPiecesController>(), nullptr) << skin.name;
      auto& circle = *effect.GetComponent<CircleCollider2D>();
      EXPECT_TRUE(circle.IsTrigger()) << "the pieces block nothing: " << skin.name;
      const float radius = circle.Radius();

      world.RunFrames(25);  // the first frame starts it, the next 24 take 0.48 s
      ASSERT_TRUE(alive) << skin.name;
      // 25 frames of 0.02 s at 0.5 units a second widen the radius by 0.25.
      EXPECT_NEAR(circle.Radius(), radius + 0.5f * 25 * world.kFrameSeconds, 1e-4f) << skin.name;
      world.RunFrames(2);
      EXPECT_FALSE(alive) << skin.name;
    }
  }
}

}  // namespace
}  // namespace meteors
