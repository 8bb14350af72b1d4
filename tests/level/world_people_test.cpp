/*
 * Checks the people in each world template, first their set-up and then a simulated minute of
 * walking. The fixture puts a main camera in an empty world and copies in the template named by
 * the test parameter. The first test reads the spawner's designs and lanes without running a
 * frame; the second runs the world and records the direction, name and position of the people in
 * play. Both run for each name in the list at the end, so a new world is covered by adding its
 * name there.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/game_names.h"
#include "core/game_pool_object_utility.h"
#include "core/recycle_game_object.h"
#include "level/people_spawner.h"
#include "level/person_controller.h"
#include "level/person_walk_cycle.h"
#include "platform/assets/asset_library.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/scene/world.h"
#include "support/case_name.h"

namespace meteors {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kFramesPerMinute = 3600;

// Each world template as the game reads it, copied beside a main camera at the origin.
class WorldPeopleTest : public ::testing::TestWithParam<std::string> {
 protected:
  WorldPeopleTest() {
    // The pool is reached through a static call and is not part of this fixture, so people left by
    // an earlier case could otherwise be handed out here after their world has gone.
    GamePoolObjectUtility::ClearThePool();
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainTag);
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>()->orthographicSize = 8;
    world.Instantiate(library.GetTemplate(GetParam()));
  }

  // Declared before the engine and so destroyed after it, which keeps the templates alive for as
  // long as the world copied from them.
  AssetLibrary library{METEORS_ASSETS_DIR};
  Engine engine;
  World& world = engine.GetWorld();
};

TEST_P(WorldPeopleTest, ThreeDesignsOfPeopleWhoAreOnlySceneryAndThreeLanes) {
  const PeopleSpawner& spawner = *world.FindFirstComponent<PeopleSpawner>();
  ASSERT_EQ(spawner.people.size(), 3u);
  // A set of pointers drops repeats, so a size of 3 means that no design was entered twice.
  std::set<const Template*> designs(spawner.people.begin(), spawner.people.end());
  EXPECT_EQ(designs.size(), 3u) << "three different designs";
  for (const Template* design : spawner.people) {
    const GameObject& person = design->Root();
    EXPECT_TRUE(person.CompareTag(GameTags::kPerson)) << person.Name();
    EXPECT_EQ(person.LayerName(), "People") << person.Name();
    EXPECT_NE(person.GetComponent<RecycleGameObject>(), nullptr) << person.Name();
    EXPECT_NE(person.GetComponent<PersonController>(), nullptr) << person.Name();
    EXPECT_NE(person.GetComponent<SpriteRenderer>(), nullptr) << person.Name();
    const auto* steps = person.GetComponent<PersonWalkCycle>();
    ASSERT_NE(steps, nullptr) << person.Name();
    EXPECT_GE(steps->frames.size(), 2u) << person.Name();
    // The children are searched too, since a collider anywhere below the root would be enough to
    // get in a meteor's way.
    EXPECT_EQ(person.GetComponentInChildren<Collider2D>(true), nullptr)
        << person.Name() << " must not meet meteors or catch touches";
  }

  ASSERT_EQ(spawner.spawnPositions.size(), 3u);
  std::set<int> orders;
  std::set<float> heights;
  for (const Ref<GameObject>& point : spawner.spawnPositions) {
    orders.insert(point->GetComponent<SpriteRenderer>()->sortingOrder);
    heights.insert(point->GetTransform().Position().y);
  }
  // Equal values would merge in the sets, so three entries in each mean that no two lanes share a
  // drawing order or a height.
  EXPECT_EQ(orders.size(), 3u);
  EXPECT_EQ(heights.size(), 3u);
}

TEST_P(WorldPeopleTest, PeopleWalkBothWaysAndLeaveOnlyBeyondTheScreenEdges) {
  engine.RunFrame(kFrameSeconds);  // the markers take their places beyond the edges
  const float halfWidth = Camera::Main(world)->View().HalfWidth();
  const float right = world.FindWithTag(GameTags::kPplRightDestroyer)->GetTransform().Position().x;
  const float left = world.FindWithTag(GameTags::kPplLeftDestroyer)->GetTransform().Position().x;
  std::set<bool> directions;
  std::set<std::string> seen;
  for (int frame = 0; frame < kFramesPerMinute; ++frame) {
    engine.RunFrame(kFrameSeconds);
    world.ForEachActiveObject([&](GameObject& object) {
      const auto* person = object.GetComponent<PersonController>();
      // Leaves the lambda for this object only; the visit goes on with the next one.
      if (!person) return;
      directions.insert(person->Direction());
      // Designs are told apart by name, so the count of 3 below needs three differently named
      // designs whose copies keep those names.
      seen.insert(object.Name());
      const float x = object.GetTransform().Position().x;
      // The 0.1 lets a person step slightly past a marker before it is taken out of play.
      EXPECT_GE(x, left - 0.1f);
      EXPECT_LE(x, right + 0.1f);
    });
  }
  // The marker has to stand more than one unit outside the view: with a half width of 4.5, beyond
  // 5.5.
  EXPECT_GT(right, halfWidth + 1) << "a whole person is out of sight before it goes";
  EXPECT_LT(left, -halfWidth - 1);
  EXPECT_EQ(directions.size(), 2u);
  EXPECT_EQ(seen.size(), 3u) << "every design comes out within a minute";
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldPeopleTest,
                         ::testing::Values("CityWorld", "WesternWorld", "FairyWorld", "SnowWorld",
                                           "PiratesWorld", "SpookyWorld", "DesertWorld",
                                           "NightWorld", "HolidayWorld"),
                         CaseName());

}  // namespace
}  // namespace meteors
