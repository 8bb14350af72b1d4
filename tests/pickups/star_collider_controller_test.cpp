/*
 * Checks which objects collect a yellow star and what a collection sets off. Each case puts one
 * object on a motionless star and runs two frames, after which the level count, the shared total,
 * the store, the sound player and the collect effect must agree on whether the star was taken. The
 * manager is added before the star, so there is one to credit when the trigger fires.
 */
#include "pickups/star_collider_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/game_names.h"
#include "meteors/meteor_data.h"
#include "pickups/star_collect_effect_controller.h"
#include "pickups/star_world.h"
#include "platform/physics/circle_collider_2d.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using testing::StarWorld;

constexpr Vec3 kStarAt{1, 2, 0};
constexpr int kTotalBefore = 10;

// What enters the yellow star's trigger area, put right on the star.
struct EntryCase {
  const char* name;
  std::function<void(StarWorld&)> enter;
  bool collects;
};

GameObject& MeteorOn(StarWorld& world) {
  GameObject& meteor = GamePoolObjectUtility::Instantiate(
      world.engine.GetWorld(), &world.library.GetTemplate("NormalMeteor"), kStarAt, 0);
  meteor.GetComponent<MeteorData>()->InitializeMeteor(MeteorData::MeteorLevel::Small, 0, false);
  return meteor;
}

// A bare collider without meteor components, so that the tag alone decides the outcome; a null tag
// leaves the object's tag as created.
GameObject& ColliderOn(StarWorld& world, const ProjectTag* tag) {
  GameObject& object = world.engine.GetWorld().CreateObject("Entering");
  if (tag) object.SetTag(*tag);
  object.GetTransform().SetPosition(kStarAt);
  object.AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  return object;
}

class StarColliderControllerTest : public ::testing::TestWithParam<EntryCase> {
 protected:
  StarWorld world{kTotalBefore};
};

TEST_P(StarColliderControllerTest, OnlyAThrownMeteorOrTheBlackHolesCentreCollectsTheStar) {
  world.AddManager();
  StarData& star = world.SpawnStar("YellowStar", kStarAt);
  star.SetSpeed(0);
  // Read before the collection, while the star is still in play, to compare with the place of the
  // effect later.
  const Vec2 collectedAt = star.GetTransform().Position().XY();
  const int reward = star.RewardValue();
  // With a reward of 0 the sums below would be the same whether or not the star was collected.
  ASSERT_GT(reward, 0);

  GetParam().enter(world);
  world.RunFrames(2);

  // The level count starts at 0 and the total at 10, so a star worth 5 would give 5 and 15, and an
  // uncollected one 0 and 10.
  const int credited = GetParam().collects ? reward : 0;
  EXPECT_EQ(world.manager->GetLevelCollectedStars(), credited);
  EXPECT_EQ(world.total.IntegerValue(), kTotalBefore + credited);
  EXPECT_EQ(world.StoredStars(), kTotalBefore + credited);
  EXPECT_EQ(star.Object().ActiveSelf(), !GetParam().collects) << "back in its pool once collected";
  EXPECT_EQ(world.player->PlayCount(), GetParam().collects ? 1 : 0);
  const auto effects = world.Active<StarCollectEffectController>();
  ASSERT_EQ(effects.size(), GetParam().collects ? 1u : 0u);
  if (!GetParam().collects) return;
  EXPECT_EQ(world.player->LastClipName(), "collect");
  EXPECT_FLOAT_EQ(world.player->LastVolume(), 1);
  EXPECT_EQ(effects[0]->GetTransform().Position().XY(), collectedAt) << "where it was collected";
  // Runs slightly past the effect's lifetime, so that its end lies within the run.
  world.RunGameSeconds(effects[0]->lifeTime + 0.1);
  EXPECT_FALSE(effects[0]->Object().ActiveSelf()) << "the burst goes back to its pool";
}

INSTANTIATE_TEST_SUITE_P(
    Entering, StarColliderControllerTest,
    ::testing::Values(
        EntryCase{"ThrownMeteor",
                  [](StarWorld& world) { MeteorOn(world).SetLayer(GameLayers::kThrownMeteor); },
                  true},
        EntryCase{"BlackHoleCentre",
                  [](StarWorld& world) { ColliderOn(world, &GameTags::kBlackHoleCenter); }, true},
        EntryCase{"HeldMeteor", [](StarWorld& world) { MeteorOn(world); }, false},
        EntryCase{"OtherCollider", [](StarWorld& world) { ColliderOn(world, nullptr); }, false}),
    CaseName());

}  // namespace
}  // namespace meteors
