/*
 * Runs a spawner inside a simulated engine and watches who walks, from where and which way. Each
 * test places its spawn points first and then calls AddSpawner, because the spawner gathers the
 * points when it is activated there. Frames are then stepped one by one, and the list of active
 * people is read after each step or stretch of game time. The choice of point varies from run to
 * run, so tests either make the points interchangeable or run long enough to see every choice.
 */
#include "level/people_spawner.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "level/people_world.h"
#include "level/person_controller.h"
#include "platform/render/sprite_renderer.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using testing::PeopleWorld;

// Both positions are world x. What decides the direction is their difference, not the sign of
// spawnX.
struct DirectionCase {
  const char* name;
  float cameraX;
  float spawnX;
  bool walksRight;
};

class PeopleSpawnerDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

// All three spawn points stand at one place, so whichever is picked the person starts there.
TEST_P(PeopleSpawnerDirectionTest, APersonWalksTowardsTheSideOfTheScreenItIsFartherFrom) {
  const DirectionCase& c = GetParam();
  PeopleWorld world(c.cameraX);
  for (int lane = 0; lane < 3; ++lane) world.SpawnPoint({c.spawnX, -7, 0}, lane);
  world.AddSpawner(3, 1);
  world.RunFrame();

  const std::vector<PersonController*> walking = world.Walking();
  ASSERT_EQ(walking.size(), 1u) << "one person at the first frame";
  const PersonController& person = *walking[0];
  EXPECT_EQ(person.Direction(), c.walksRight);
  EXPECT_EQ(person.GetComponent<SpriteRenderer>()->flipX, !c.walksRight)
      << "the designs face right";
}

// Equality counts as being on the right: at 2 with the camera at 2 the person walks left, and at
// 1.99 it walks right. The last case tells the camera from the origin: -3 is left of 0 but right
// of the camera at -4, so the person walks left.
INSTANTIATE_TEST_SUITE_P(
    SpawnPoints, PeopleSpawnerDirectionTest,
    ::testing::Values(DirectionCase{"AtTheCameraXWalksLeft", 2, 2, false},
                      DirectionCase{"JustLeftOfTheCameraWalksRight", 2, 1.99f, true},
                      DirectionCase{"FarLeftWalksRight", 0, -5.1f, true},
                      DirectionCase{"FarRightWalksLeft", 0, 5.1f, false},
                      DirectionCase{"LeftOfTheOriginButRightOfAMovedCameraWalksLeft", -4, -3,
                                    false}),
    CaseName());

TEST(PeopleSpawnerTest, APersonStartsAtItsSpawnPointAsItsChildDrawnInItsLane) {
  PeopleWorld world;
  world.SpawnPoint({-5.1f, -6.2f, 0.5f}, -8);
  world.SpawnPoint({5.1f, -6.5f, 0.5f}, -7);
  world.SpawnPoint({5.1f, -6.8f, 0.5f}, -6);
  world.AddSpawner(3, 0.5f);

  std::set<const GameObject*> lanes;
  std::set<PersonController*> walking;
  // 600 frames are ten seconds, about twenty spawns at a delay of 0.5. A walk from 5.1 to the
  // marker at -6 takes 3.7 seconds at speed 3, so people leave during the run and their objects
  // can come back from the pool.
  for (int frame = 0; frame < 600; ++frame) {
    world.RunFrame();
    std::set<PersonController*> now;
    for (PersonController* person : world.Walking()) {
      now.insert(person);
      // Anyone already out in the previous frame has moved since, so the exact position check
      // below holds for newcomers alone.
      if (walking.contains(person)) continue;
      // Spawned in this frame's routines, after the frame handlers: it has not moved yet.
      const GameObject* point = person->Object().Parent();
      ASSERT_TRUE(point && point->CompareTag(GameTags::kPplSpawnPnt));
      lanes.insert(point);
      EXPECT_EQ(person->GetTransform().Position(), point->GetTransform().Position());
      EXPECT_EQ(person->GetTransform().Rotation(), 0);
      EXPECT_EQ(person->GetComponent<SpriteRenderer>()->sortingOrder,
                point->GetComponent<SpriteRenderer>()->sortingOrder);
    }
    // Replaced rather than merged, so that a person who left and was reused is checked again as a
    // newcomer.
    walking = now;
  }
  EXPECT_EQ(lanes.size(), 3u) << "every lane is used";
}

TEST(PeopleSpawnerTest, OnlyTheFirstThreeSpawnPointsAndDesignsAreEverUsed) {
  PeopleWorld world;
  for (int point = 0; point < 5; ++point) world.SpawnPoint({-5, -6.0f - point * 0.1f, 0}, point);
  world.AddSpawner(5, 0.1f);
  // All five points were gathered, so the limit of three lies in the picking and not in the
  // gathering.
  ASSERT_EQ(world.spawner->spawnPositions.size(), 5u);

  std::set<std::string> designs;
  std::set<const GameObject*> points;
  for (int frame = 0; frame < 600; ++frame) {
    world.RunFrame();
    for (const PersonController* person : world.Walking()) {
      designs.insert(person->Object().Name());
      points.insert(person->Object().Parent());
    }
  }
  // Exact sets prove two things at once: the fourth and fifth entries never appear, and each of
  // the first three does.
  EXPECT_EQ(designs, (std::set<std::string>{"Design 0", "Design 1", "Design 2"}));
  EXPECT_EQ(points, (std::set<const GameObject*>{world.spawnPoints[0], world.spawnPoints[1],
                                                 world.spawnPoints[2]}));
}

TEST(PeopleSpawnerTest, OnePersonASpawnDelayOfGameTimeAndNoneWhileTheGameIsPaused) {
  PeopleWorld world;
  for (int lane = 0; lane < 3; ++lane) world.SpawnPoint({-5, -7, 0}, lane);
  world.AddSpawner(3, 1);
  world.RunFrame();
  EXPECT_EQ(world.Walking().size(), 1u);

  // The first person came at the first frame. After 0.9 seconds the delay of 1 is still running;
  // 0.2 more makes 1.1, just past it.
  world.RunGameSeconds(0.9);
  EXPECT_EQ(world.Walking().size(), 1u);
  world.RunGameSeconds(0.2);
  EXPECT_EQ(world.Walking().size(), 2u);

  // At time scale 0 game time stops while frames go on; 600 of them would otherwise be ten more
  // spawns.
  world.engine.GetClock().SetTimeScale(0);
  const std::vector<PersonController*> paused = world.Walking();
  const float x = paused[0]->GetTransform().Position().x;
  world.RunFrames(600);
  EXPECT_EQ(world.Walking().size(), 2u) << "the spawner's wait stands still";
  EXPECT_EQ(paused[0]->GetTransform().Position().x, x) << "and so do the people";

  world.engine.GetClock().SetTimeScale(1);
  // Game time since the first spawn is now about 2.1, so the third person has come and the fourth
  // has not. Walkers from -5 have got no farther than about 1.3, short of the marker at 6, so
  // nobody has left and the pointers in paused still mean the same people.
  world.RunGameSeconds(1);
  EXPECT_EQ(world.Walking().size(), 3u);
  EXPECT_GT(paused[0]->GetTransform().Position().x, x);
}

}  // namespace
}  // namespace meteors
