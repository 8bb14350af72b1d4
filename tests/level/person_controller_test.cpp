/*
 * Tests how a person walks and when it goes back to its pool. People are taken from the pool
 * utility and put between or beyond markers at x = 6 and x = -6. A test then sets the direction,
 * runs frames, and reads the position or whether the object is still active.
 */
#include "level/person_controller.h"

#include <gtest/gtest.h>

#include "core/game_pool_object_utility.h"
#include "level/people_world.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using testing::PeopleWorld;

TEST(PersonControllerTest, WalksSpeedTimesGameTimeItsWayAndStandsStillPaused) {
  for (const bool walksRight : {true, false}) {
    PeopleWorld world;
    GameObject& person = GamePoolObjectUtility::Instantiate(world.engine.GetWorld(),
                                                            world.Designs(1)[0], {0, -7, 0}, 0);
    person.GetComponent<PersonController>()->SetDirection(walksRight);
    world.RunGameSeconds(1);
    const float x = person.GetTransform().Position().x;
    // One second at speed 3 ends near 3 or -3, well inside the markers. The tolerance is just over
    // one frame's walk, 3 / 60 = 0.05, since the run can end a frame early or late.
    EXPECT_NEAR(x, walksRight ? PeopleWorld::kSpeed : -PeopleWorld::kSpeed, 0.06f);
    EXPECT_EQ(person.GetTransform().Position().y, -7);

    world.engine.GetClock().SetTimeScale(0);
    // Counts frames because game time stands still here; RunGameSeconds would run on to its limit
    // of 3600 frames.
    world.RunFrames(60);
    EXPECT_EQ(person.GetTransform().Position().x, x);
  }
}

// `x` is where the person is put, and `removed` tells whether a single frame must put it away.
struct MarkerCase {
  const char* name;
  bool walksRight;
  float x;
  bool removed;
};

class PersonControllerMarkerTest : public ::testing::TestWithParam<MarkerCase> {};

// A person of speed 0 stays where it is put, so the test sees the position itself.
TEST_P(PersonControllerMarkerTest, APersonGoesBackToItsPoolOnlyOncePastTheMarkerOnItsWay) {
  const MarkerCase& c = GetParam();
  PeopleWorld world;
  GameObject& person = GamePoolObjectUtility::Instantiate(world.engine.GetWorld(),
                                                          world.Designs(1)[0], {c.x, -7, 0}, 0);
  auto& controller = *person.GetComponent<PersonController>();
  controller.speed = 0;
  controller.SetDirection(c.walksRight);
  world.RunFrame();

  EXPECT_EQ(person.ActiveSelf(), !c.removed);
  EXPECT_FALSE(person.IsDestroyed()) << "put away, not destroyed";
}

constexpr float kRight = PeopleWorld::kMarkerX;
constexpr float kLeft = -PeopleWorld::kMarkerX;

// The marker itself is still inside: 6 stays and 6.001 goes. Only the marker ahead counts, so a
// person at -7 walking right stays out.
INSTANTIATE_TEST_SUITE_P(
    Positions, PersonControllerMarkerTest,
    ::testing::Values(MarkerCase{"RightwardsPastTheRightMarker", true, kRight + 0.001f, true},
                      MarkerCase{"RightwardsAtTheRightMarker", true, kRight, false},
                      MarkerCase{"RightwardsInsideTheScreen", true, 0, false},
                      MarkerCase{"RightwardsPastTheLeftMarker", true, kLeft - 1, false},
                      MarkerCase{"LeftwardsPastTheLeftMarker", false, kLeft - 0.001f, true},
                      MarkerCase{"LeftwardsAtTheLeftMarker", false, kLeft, false},
                      MarkerCase{"LeftwardsPastTheRightMarker", false, kRight + 1, false}),
    CaseName());

TEST(PersonControllerTest, APersonBackFromThePoolKeepsItsMarkers) {
  PeopleWorld world;
  const Template* design = world.Designs(1)[0];
  GameObject& first =
      GamePoolObjectUtility::Instantiate(world.engine.GetWorld(), design, {kRight + 1, -7, 0}, 0);
  auto& controller = *first.GetComponent<PersonController>();
  controller.SetDirection(true);
  world.RunFrame();
  ASSERT_FALSE(first.ActiveSelf());

  GameObject& again =
      GamePoolObjectUtility::Instantiate(world.engine.GetWorld(), design, {kLeft - 1, -7, 0}, 0);
  // It has to be the same object, since a newly created person would look for its markers afresh
  // and prove nothing about reuse.
  ASSERT_EQ(&again, &first) << "reused";
  // The first walk needed only the right marker. Turned round at x = -7, the person now needs the
  // left one.
  controller.SetDirection(false);
  world.RunFrame();
  EXPECT_FALSE(again.ActiveSelf()) << "past the left marker it found when first created";
}

}  // namespace
}  // namespace meteors
