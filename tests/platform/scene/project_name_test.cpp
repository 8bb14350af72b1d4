/*
 * Checks that ProjectTag, ProjectLayer and ProjectScene turn a name into its position in a
 * project-wide table, and what happens when the table lacks the name. The fixture configures three
 * tags and three layers before each test and collects log lines in `logged`. Tests then
 * reconfigure the tables or hand the names to game objects and world searches. Tables and log sink
 * are reached through static calls and outlive a test, so each test has to set them afresh.
 */
#include "platform/scene/project_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/tags_and_layers.h"

namespace meteors {
namespace {

class ProjectNameTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the sink may write to `logged` from here on. It
  // captures `this`, which is why the destructor takes it out again before the members go.
  ProjectNameTest() {
    TagsAndLayers::Configure({"Untagged", "Player", "Enemy"}, {"Default", "Ships", "Bullets"});
    Log::SetSink([this](Log::Level, std::string_view text) { logged.emplace_back(text); });
  }
  ~ProjectNameTest() override { Log::SetSink(nullptr); }

  Engine engine;
  World& world = engine.GetWorld();
  std::vector<std::string> logged;
};

TEST_F(ProjectNameTest, ANameResolvesToItsPlaceWhenMadeAndEachTimeTheTablesAreConfigured) {
  const ProjectTag enemy("Enemy");
  const ProjectLayer bullets("Bullets");
  EXPECT_EQ(enemy.Id(), 2);
  EXPECT_EQ(bullets.Id(), 2);

  // Enemy and Bullets both move from position 2 to 1, and the same const objects must report it.
  // An id read earlier is therefore not valid across a Configure.
  TagsAndLayers::Configure({"Untagged", "Enemy"}, {"Default", "Bullets", "Ships"});
  EXPECT_EQ(enemy.Id(), 1);
  EXPECT_EQ(bullets.Id(), 1);

  TagsAndLayers::Configure({"Untagged"}, {"Default"});
  EXPECT_FALSE(enemy.IsResolved());
  EXPECT_EQ(enemy.Id(), ProjectTag::kUnresolved);
  EXPECT_FALSE(bullets.IsResolved());
}

TEST_F(ProjectNameTest, TagsAndLayersCompareByIdAndAnUnresolvedNameMatchesNothing) {
  const ProjectTag player("Player");
  const ProjectTag enemy("Enemy");
  const ProjectTag missing("Boss");
  const ProjectLayer ships("Ships");
  const ProjectLayer missingLayer("Walls");
  GameObject& ship = world.CreateObject("Ship");
  ship.SetTag(*TagsAndLayers::FindTag("Player"));
  ship.SetLayer(*TagsAndLayers::FindLayer("Ships"));
  GameObject& plain = world.CreateObject("Plain");

  EXPECT_TRUE(ship.CompareTag(player));
  EXPECT_FALSE(ship.CompareTag(enemy));
  EXPECT_TRUE(ship.CompareLayer(ships));
  // `plain` never had a tag or layer set, so an unresolved name must not match the defaults
  // either.
  for (const GameObject* object : {&ship, &plain}) {
    EXPECT_FALSE(object->CompareTag(missing)) << object->Name();
    EXPECT_FALSE(object->CompareLayer(missingLayer)) << object->Name();
  }
  EXPECT_EQ(world.FindWithTag(player), &ship);
  EXPECT_EQ(world.FindWithTag(missing), nullptr);
  std::vector<GameObject*> found;
  world.FindAllWithTag(missing, found);
  EXPECT_TRUE(found.empty());
}

TEST_F(ProjectNameTest, SettingAnUnresolvedNameIsRefusedWithALogLineAndTheOldOneKept) {
  const ProjectTag player("Player");
  const ProjectLayer ships("Ships");
  GameObject& ship = world.CreateObject("Ship");
  ship.SetTag(player);
  ship.SetLayer(ships);
  EXPECT_EQ(ship.TagName(), "Player");
  EXPECT_EQ(ship.LayerName(), "Ships");

  ship.SetTag(ProjectTag("Boss"));
  ship.SetLayer(ProjectLayer("Walls"));

  EXPECT_EQ(ship.TagName(), "Player");
  EXPECT_EQ(ship.LayerName(), "Ships");
  EXPECT_EQ(logged, (std::vector<std::string>{
                        "tag 'Boss' is not defined in the project; Ship keeps its tag",
                        "layer 'Walls' is not defined in the project; Ship keeps its layer"}));
}

TEST_F(ProjectNameTest, TheFirstUnresolvedNameIsTheAlphabeticallyFirst) {
  // Sorted before every name the program itself declares.
  const ProjectScene later("AAC_Missing");
  // Made after "AAC_Missing" but reported before it, so the text decides and not the order of
  // construction. "AAA_Listed" sorts earlier still, but it resolves to 0 and is passed over.
  const ProjectScene first("AAB_Missing");
  const ProjectScene listed("AAA_Listed");
  ProjectScene::Resolve({"AAA_Listed"});
  EXPECT_EQ(ProjectScene::FirstUnresolved(), "AAB_Missing");
  EXPECT_EQ(listed.Id(), 0);
}

}  // namespace
}  // namespace meteors
