#include "level/ground_base_glow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/game_names.h"
#include "core/game_pool_object_utility.h"
#include "meteors/meteor_play_world.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using testing::MeteorPlayWorld;

constexpr float kBaseY = -5;
constexpr float kWarningHeight = 3;
constexpr int kGlows = 3;
// Where meteors wait out of the band until they are placed.
constexpr float kAbove = 4;
constexpr float kFallPerFrame = MeteorPlayWorld::kSpeed * MeteorPlayWorld::kFrameSeconds;
constexpr float kTolerance = 1e-4f;

// A meteor at a height above the base's top (from its lowest point), free or in a finger.
struct LowMeteor {
  float x = 0;
  float height = 0;
  bool held = false;
};

// A piece of the level with a ground base (a plain box unless a test brings its own) and
// its glow, searching every frame unless a test says otherwise.
class GroundBaseGlowTest : public ::testing::Test {
 protected:
  explicit GroundBaseGlowTest(bool plainBase = true) {
    if (plainBase) world.Obstacle(GameTags::kGroundBase.Name(), {0, kBaseY});
    GameObject& object = world.engine.GetWorld().CreateObject("Ground Base Glow");
    object.SetActive(false);
    glow = object.AddComponent<GroundBaseGlow>();
    glow->glowCount = kGlows;
    glow->warningHeight = kWarningHeight;
    glow->searchSeconds = 0;
    object.SetActive(true);
  }

  // The top edge of the base's box, where meteors land.
  float BaseTop() {
    const GameObject& base = *world.engine.GetWorld().FindWithTag(GameTags::kGroundBase);
    const Transform& transform = base.GetTransform();
    const Collider2D::Geometry box =
        base.GetComponent<BoxCollider2D>()->ScaledGeometry(transform.LossyScale().XY());
    return transform.Position().y + box.center.y + box.halfSize.y;
  }
  static float Radius(const MeteorData& meteor) {
    return meteor.GetComponent<CircleCollider2D>()->Radius() * meteor.GetTransform().LossyScale().x;
  }
  // Puts the meteor so that its lowest point is `height` above the base's top once the
  // next frame's step has moved it (a held meteor does not move).
  void Place(MeteorData& meteor, const LowMeteor& where) {
    const float fall = where.held ? 0 : kFallPerFrame;
    meteor.GetTransform().SetPosition(
        {where.x, BaseTop() + where.height + fall + Radius(meteor), 0});
  }
  // The strength of the glow drawn under x, 0 when none is.
  float StrengthUnder(float x) const {
    for (const GroundBaseGlow::Glow& shown : glow->Glows()) {
      if (std::abs(shown.x - x) < kTolerance) return shown.strength;
    }
    return 0;
  }
  const SpriteRenderer& Picture(std::size_t index) const {
    return *glow->Object().Child(index)->GetComponent<SpriteRenderer>();
  }

  MeteorPlayWorld world;
  GroundBaseGlow* glow = nullptr;
};

struct GlowCase {
  std::string name;
  std::vector<LowMeteor> meteors;
  // The strength of the glow under each meteor, in the same order.
  std::vector<float> strengths;
};

class GroundBaseGlowStrengthTest : public GroundBaseGlowTest,
                                   public ::testing::WithParamInterface<GlowCase> {};

TEST_P(GroundBaseGlowStrengthTest, EachMeteorGlowsByItsHeightOverTheBase) {
  const GlowCase& c = GetParam();
  std::vector<MeteorData*> meteors;
  for (const LowMeteor& where : c.meteors) meteors.push_back(&world.Spawn({where.x, kAbove}));
  for (std::size_t i = 0; i < meteors.size(); ++i) {
    Place(*meteors[i], c.meteors[i]);
    if (c.meteors[i].held) world.input().Press(static_cast<int>(i), world.ScreenOf(*meteors[i]));
  }
  world.RunFrame();

  for (std::size_t i = 0; i < meteors.size(); ++i) {
    EXPECT_NEAR(StrengthUnder(c.meteors[i].x), c.strengths[i], kTolerance) << "meteor " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Heights, GroundBaseGlowStrengthTest,
    ::testing::Values(
        GlowCase{"AboveTheWarningHeight", {{0, 3.5f}}, {0}},
        GlowCase{"AtTheWarningHeight", {{0, kWarningHeight}}, {0}},
        GlowCase{"HalfwayDown", {{0, 1.5f}}, {0.5f}},
        GlowCase{"NearTheGround", {{0, 0.15f}}, {0.95f}},
        GlowCase{
            "SeveralLowMeteorsEachGlow", {{-2, 0.3f}, {0, 1.5f}, {2, 2.7f}}, {0.9f, 0.5f, 0.1f}},
        GlowCase{"AMeteorHeldByAFingerShowsNone", {{-1, 0.3f, true}, {1, 0.3f}}, {0, 0.9f}},
        GlowCase{"MoreLowMeteorsThanGlowsShowTheLowest",
                 {{-3, 0.3f}, {-1, 0.6f}, {1, 2.4f}, {3, 0.9f}},
                 {0.9f, 0.8f, 0, 0.7f}}),
    CaseName());

TEST_F(GroundBaseGlowTest, TheGlowLiesOnTheBaseUnderTheMeteorAndGoesWithIt) {
  MeteorData& meteor = world.Spawn({1.5f, kAbove});
  Place(meteor, {1.5f, 0.6f});
  world.RunFrame();
  const Vec3 at = Picture(0).GetTransform().Position();
  EXPECT_FLOAT_EQ(at.x, 1.5f);
  EXPECT_NEAR(at.y, BaseTop(), glow->glowHeight / 2);
  EXPECT_GT(Picture(0).color.a, 0);

  GamePoolObjectUtility::Destroy(meteor.Object());
  world.RunFrame();
  for (std::size_t i = 0; i < kGlows; ++i) EXPECT_EQ(Picture(i).color.a, 0) << "glow " << i;
}

TEST_F(GroundBaseGlowTest, AMeteorThrownFromLowOverTheBaseShowsNone) {
  MeteorData& meteor = world.Spawn({0, kAbove});
  Place(meteor, {0, 1, true});
  const Vec2 start = world.ScreenOf(meteor);
  world.input().Press(0, start);
  world.RunFrame();
  EXPECT_TRUE(glow->Glows().empty());
  world.input().Move(0, start + Vec2{200, 0});
  world.RunFrame();
  world.input().Release(0, start + Vec2{200, 0});
  world.RunFrame();
  EXPECT_TRUE(MeteorPlayWorld::OnLayer(meteor, GameLayers::kThrownMeteor.Name()));
  EXPECT_TRUE(glow->Glows().empty());
}

TEST_F(GroundBaseGlowTest, AMeteorFoundOnceIsFollowedEveryFrameAndANewOneWaitsForTheNextSearch) {
  glow->searchSeconds = 0.5f;
  MeteorData& meteor = world.Spawn({0, kAbove});
  Place(meteor, {0, 2.5f});
  // The spawn's frame searched; the next search is 25 frames later.
  world.RunFrames(20);
  EXPECT_TRUE(glow->Glows().empty());

  world.RunFrames(6);
  ASSERT_EQ(glow->Glows().size(), 1u);
  const float found = glow->Glows()[0].strength;
  world.RunFrame();
  ASSERT_EQ(glow->Glows().size(), 1u);
  EXPECT_NEAR(glow->Glows()[0].strength - found, kFallPerFrame / kWarningHeight, kTolerance);
}

// The level's worlds and the tutorial's base, as the game reads them.
class GroundBaseGlowWorldTest : public GroundBaseGlowTest,
                                public ::testing::WithParamInterface<std::string> {
 protected:
  GroundBaseGlowWorldTest() : GroundBaseGlowTest(false) {}
};

TEST_P(GroundBaseGlowWorldTest, ALowMeteorMakesTheBaseGlow) {
  world.engine.GetWorld().Instantiate(world.library.GetTemplate(GetParam()), Vec3{});
  MeteorData& meteor = world.Spawn({0.5f, kAbove});
  Place(meteor, {0.5f, 0.6f});
  world.RunFrame();
  EXPECT_NEAR(StrengthUnder(0.5f), 0.8f, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Bases, GroundBaseGlowWorldTest,
                         ::testing::Values("CityWorld", "WesternWorld", "FairyWorld", "SnowWorld",
                                           "PiratesWorld", "SpookyWorld", "DesertWorld",
                                           "NightWorld", "HolidayWorld", "TutorialGroundBase"),
                         CaseName());

}  // namespace
}  // namespace meteors
