/*
 * Steps a simulated engine through the cycle of wait, warning and jump, watching the object's x,
 * its sprite colours and its flashing flag. The same test bodies run for the teleporting meteor
 * and for the star, so both must behave alike. Each test tunes the template before it spawns,
 * because a copy keeps the timings it was made with. The minimum and maximum delay are tuned to
 * the same value, which makes the moment of each jump predictable.
 */
#include "meteors/teleport_cycle.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "meteors/teleport_world.h"
#include "meteors/teleportation_meteor_controller.h"
#include "pickups/green_star_controller.h"

namespace meteors {
namespace {

// The cycle as each of its two components runs it.
template <class Controller>
class TeleportCycleTest : public ::testing::Test {
 protected:
  using World = testing::TeleportWorld<Controller>;
  World world;
};

struct ControllerName {
  // Gives each run a readable suffix in place of the type's index, which is ignored.
  template <class Controller>
  static std::string GetName(int) {
    return std::is_same_v<Controller, GreenStarController> ? "GreenStar" : "TeleportationMeteor";
  }
};

using Controllers = ::testing::Types<TeleportationMeteorController, GreenStarController>;
TYPED_TEST_SUITE(TeleportCycleTest, Controllers, ControllerName);

const Color kOpaque = Color::White();

TYPED_TEST(TeleportCycleTest, WithTwoPointsItAlternatesBetweenThemKeepingItsHeight) {
  this->world.Tune(1, 1);
  this->world.AddPoint(-2);
  this->world.AddPoint(2);
  auto& cycle = this->world.Spawn({0, 3, 0.5f});

  // A jump every 2 s: a wait of 1 s, then a warning of 1 s.
  const std::vector<float> jumps = this->world.JumpsUntil(cycle, 9);

  // Jumps fall near 2, 4, 6 and 8 s. Stopping at 9 leaves about a second of slack before the
  // fifth.
  ASSERT_EQ(jumps.size(), 4u);
  // The first jump may go to either point, so only later ones are compared. The points mirror each
  // other at -2 and 2, so alternating means changing sign.
  for (std::size_t i = 1; i < jumps.size(); ++i) {
    EXPECT_EQ(jumps[i], -jumps[i - 1]) << "jump " << i;
  }
  // The points lie at y -4 and z 0, so these values show that a jump takes over nothing but x.
  EXPECT_EQ(cycle.GetTransform().Position().y, 3);
  EXPECT_EQ(cycle.GetTransform().Position().z, 0.5f);
}

TYPED_TEST(TeleportCycleTest, TheFirstJumpMayUseEitherPointEvenTheNearestOne) {
  this->world.Tune(0.5f, 0.5f);
  this->world.AddPoint(-2);
  this->world.AddPoint(0.5f);
  std::vector<float> firstJumps;
  for (int seed = 1; seed <= 16; ++seed) {
    this->world.engine.GetRandom().Seed(static_cast<std::uint64_t>(seed));
    auto& cycle = this->world.Spawn({0, 3, 0});
    // Wait and warning last 1 s together, so the window holds one jump; at(0) throws if there was
    // none.
    firstJumps.push_back(this->world.JumpsUntil(cycle, this->world.Now() + 1.2).at(0));
    GamePoolObjectUtility::Destroy(cycle.Object());
  }
  EXPECT_NE(std::find(firstJumps.begin(), firstJumps.end(), -2), firstJumps.end());
  EXPECT_NE(std::find(firstJumps.begin(), firstJumps.end(), 0.5f), firstJumps.end())
      << "the point next to the start is not ruled out";
}

TYPED_TEST(TeleportCycleTest, AWarningBlinksTheActiveSpritesWithTheGameClock) {
  // The warning runs from about 0.1 s to 3.1 s and so covers all three sample times.
  this->world.Tune(0.1f, 3);
  this->world.AddPoint(-2);
  this->world.AddPoint(2);
  auto& cycle = this->world.Spawn({0, 3, 0});
  const struct {
    double gameTime;
    float alpha;
  } cases[] = {{0.25, 0.5f}, {0.5, 1}, {1.0, 0}};
  for (const auto& c : cases) {
    // The last frame is shortened to land on the exact time, as the expected alpha belongs to that
    // instant.
    this->world.RunUntil(c.gameTime);
    ASSERT_TRUE(cycle.isFlashing);
    const std::vector<Color> colors = this->world.Colors(cycle);
    for (int sprite : {0, 1}) {
      EXPECT_EQ(colors[sprite].r, 1);
      EXPECT_NEAR(colors[sprite].a, c.alpha, 1e-4) << "sprite " << sprite << " at " << c.gameTime;
    }
    EXPECT_EQ(colors[2], kOpaque) << "an inactive child is not the object's to blink";
  }
}

TYPED_TEST(TeleportCycleTest, TheJumpEndsTheWarningWithOpaqueSprites) {
  this->world.Tune(0.5f, 0.75f);
  this->world.AddPoint(-2);
  this->world.AddPoint(2);
  auto& cycle = this->world.Spawn({0, 3, 0});

  // The warning lasts from 0.5 s to 1.25 s. The check after the jump ends at 1.5 s, before the
  // next warning is due at about 1.75 s.
  this->world.RunUntil(1.0);
  ASSERT_TRUE(cycle.isFlashing);
  ASSERT_NE(this->world.Colors(cycle)[0], kOpaque);
  ASSERT_EQ(this->world.JumpsUntil(cycle, 1.5).size(), 1u);

  EXPECT_FALSE(cycle.isFlashing);
  EXPECT_EQ(this->world.Colors(cycle), std::vector<Color>(3, kOpaque));
}

TYPED_TEST(TeleportCycleTest, TheNextWaitIsRoundedToTenthsHalvesToEven) {
  const struct {
    float drawn;
    float rounded;
  } cases[] = {{2.25f, 2.2f}, {2.75f, 2.8f}, {1.94f, 1.9f}};
  this->world.AddPoint(-2);
  this->world.AddPoint(2);
  // A new copy for each case: copies in the pool keep the tuning they were made with.
  for (const auto& c : cases) {
    this->world.Tune(c.drawn, 0.1f);
    // Earlier copies are still in play, so the pool cannot hand one of them back with its old
    // tuning. In tenths, 22.5 goes to 22, 27.5 to 28 and 19.4 to 19.
    auto& cycle = this->world.Spawn({0, 3, 0});
    ASSERT_EQ(this->world.JumpsUntil(cycle, this->world.Now() + c.drawn + 0.2).size(), 1u);
    EXPECT_EQ(cycle.waitTillNextPoint, c.rounded) << c.drawn;
  }
}

TYPED_TEST(TeleportCycleTest, DisabledItStillJumpsButLeavesTheSpritesAsTheyWereUntilThen) {
  this->world.Tune(0.1f, 1);
  this->world.AddPoint(-2);
  this->world.AddPoint(2);
  auto& cycle = this->world.Spawn({0, 3, 0});
  this->world.RunUntil(0.25);
  cycle.SetEnabled(false);
  const std::vector<Color> blinkedTo = this->world.Colors(cycle);
  ASSERT_NEAR(blinkedTo[0].a, 0.5f, 1e-4);

  // The jump is due at about 1.1 s, so this stops just short of it. A sprite still blinking would
  // have reached alpha 0 by now, not stayed at 0.5.
  this->world.RunUntil(1.0);
  EXPECT_EQ(this->world.Colors(cycle), blinkedTo) << "no blinking while disabled";
  ASSERT_EQ(this->world.JumpsUntil(cycle, 1.2).size(), 1u);
  EXPECT_EQ(this->world.Colors(cycle)[0], kOpaque);
}

TYPED_TEST(TeleportCycleTest, EnabledAgainInTheSameLifeItKeepsItsOneCycle) {
  this->world.Tune(1, 1);
  this->world.AddPoint(-2);
  this->world.AddPoint(2);
  auto& cycle = this->world.Spawn({0, 3, 0});
  this->world.RunUntil(0.5);
  cycle.SetEnabled(false);
  this->world.RunUntil(1.5);
  // A second cycle started here would add jumps of its own from about 3.5 s on and push the count
  // past four.
  cycle.SetEnabled(true);

  EXPECT_EQ(this->world.JumpsUntil(cycle, 9).size(), 4u) << "one jump every 2 s, no more";
}

TYPED_TEST(TeleportCycleTest, WithoutPointsItNeverWarnsNorMoves) {
  this->world.Tune(0.5f, 0.5f);
  auto& cycle = this->world.Spawn({1.5f, 3, 0});
  bool warned = false;
  while (this->world.Now() < 6) {
    this->world.RunFrame();
    warned = warned || cycle.isFlashing;
  }
  EXPECT_FALSE(warned);
  EXPECT_EQ(this->world.X(cycle), 1.5f);
  EXPECT_EQ(this->world.Colors(cycle), std::vector<Color>(3, kOpaque));
}

TYPED_TEST(TeleportCycleTest, WithOnePointItJumpsThereOnceAndThenKeepsItsX) {
  this->world.Tune(0.5f, 0.5f);
  this->world.AddPoint(2);
  auto& cycle = this->world.Spawn({0, 3, 0});
  ASSERT_EQ(this->world.JumpsUntil(cycle, 1.2), std::vector<float>{2});
  // Moved away by hand, because another jump to the same point would not change x and would go
  // unnoticed.
  cycle.GetTransform().SetPositionX(-1);

  bool warned = false;
  while (this->world.Now() < 6) {
    this->world.RunFrame();
    warned = warned || cycle.isFlashing;
  }
  EXPECT_FALSE(warned) << "a warning always ends in a jump";
  EXPECT_EQ(this->world.X(cycle), -1);
}

TYPED_TEST(TeleportCycleTest, ReusedByThePoolItStartsAFreshCycleWithOpaqueSprites) {
  this->world.Tune(0.1f, 1);
  this->world.AddPoint(-2);
  this->world.AddPoint(2);
  auto& cycle = this->world.Spawn({0, 3, 0});
  ASSERT_EQ(this->world.JumpsUntil(cycle, 1.3).size(), 1u);
  // The first jump comes at about 1.1 s and the second warning runs from 1.2 s to 2.2 s, so the
  // object is put away in the middle of it.
  this->world.RunUntil(1.75);
  ASSERT_TRUE(cycle.isFlashing);
  GamePoolObjectUtility::Destroy(cycle.Object());
  this->world.RunUntil(2.0);

  auto& reused = this->world.Spawn({0, 5, 0});

  ASSERT_EQ(&reused, &cycle);
  EXPECT_FALSE(reused.isFlashing) << "the interrupted warning is over";
  EXPECT_EQ(this->world.Colors(reused), std::vector<Color>(3, kOpaque));
  // No point has been used in this life, so both are open to the first jump.
  EXPECT_EQ(reused.lastPointIndex, -1);
  // A leftover of the old cycle would jump at about 2.2 s, inside this window, and make the count
  // two.
  EXPECT_EQ(this->world.JumpsUntil(reused, this->world.Now() + 1.2).size(), 1u)
      << "a wait and a warning after the reuse, it jumps";
}

}  // namespace
}  // namespace meteors
