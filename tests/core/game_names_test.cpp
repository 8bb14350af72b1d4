/*
 * Checks the game's tag, layer and scene constants against the tables they resolve in. The first
 * test opens the whole project and expects each name to be found there; the second uses the level
 * fixture's smaller tables and expects names absent from them to match no object. The constants
 * and TagsAndLayers are shared by the whole program, so what a name resolves to depends on the
 * tables set up last.
 */
#include "core/game_names.h"

#include <gtest/gtest.h>

#include <string>

#include "level/level_world.h"
#include "platform/assets/asset_library.h"
#include "platform/scene/tags_and_layers.h"

namespace meteors {
namespace {

// Each of the game's names against the spelling the project data uses.
TEST(GameNamesTest, TheGameProjectResolvesEveryNameToItsSpelling) {
  // Comes first because the tag and layer lookups below take no library and rely on the tables
  // that opening the project sets up.
  AssetLibrary library(METEORS_ASSETS_DIR);
  const struct {
    const ProjectTag& tag;
    const char* spelling;
  } tags[] = {{GameTags::kNormalMeteor, "NormalMeteor"},
              {GameTags::kRicochetMeteor, "RicochetMeteor"},
              {GameTags::kExplosionMeteor, "ExplosionMeteor"},
              {GameTags::kTeleportationMeteor, "TeleportationMeteor"},
              {GameTags::kGroundBase, "Ground_Base"},
              {GameTags::kShieldObject, "Shield_Object"},
              {GameTags::kBlackHoleCenter, "Black_Hole_Center"},
              {GameTags::kBlueStar, "BlueStar"},
              {GameTags::kYellowStar, "YellowStar"},
              {GameTags::kGreenStar, "GreenStar"},
              {GameTags::kTeleportationPoints, "Teleportation_Points"},
              {GameTags::kBlackHole, "BlackHole"},
              {GameTags::kShield, "Shield"},
              {GameTags::kSuperMeteor, "SuperMeteor"},
              {GameTags::kPplSpawnPnt, "PPL_SPAWN_PNT"},
              {GameTags::kPplRightDestroyer, "PPL_Right_Destroyer"},
              {GameTags::kPplLeftDestroyer, "PPL_Left_Destroyer"},
              {GameTags::kPerson, "Person"}};
  for (const auto& [tag, spelling] : tags) {
    EXPECT_EQ(tag.Name(), spelling);
    // A spelling missing from the table compares as -2, giving a failed check that names it rather
    // than a read of an empty optional.
    EXPECT_EQ(tag.Id(), TagsAndLayers::FindTag(spelling).value_or(-2)) << spelling;
  }
  const struct {
    const ProjectLayer& layer;
    const char* spelling;
  } layers[] = {{GameLayers::kMeteors, "Meteors"},
                {GameLayers::kThrownMeteor, "Thrown_Meteor"},
                {GameLayers::kDestroyers, "Destroyers"}};
  for (const auto& [layer, spelling] : layers) {
    EXPECT_EQ(layer.Name(), spelling);
    EXPECT_EQ(layer.Id(), TagsAndLayers::FindLayer(spelling).value_or(-2)) << spelling;
  }
  const std::vector<std::string>& scenes = library.Project().scenes;
  for (const ProjectScene* scene : {&SceneNames::kMainMenu, &SceneNames::kLevel, &SceneNames::kShop,
                                    &SceneNames::kTutorial, &SceneNames::kCredits}) {
    // Stops the test here, since the id of an unresolved scene is no index into the list below.
    ASSERT_TRUE(scene->IsResolved()) << scene->Name();
    EXPECT_EQ(scenes.at(scene->Id()), scene->Name());
  }
}

// The level fixture configures only the tags and layers the level needs.
TEST(GameNamesTest, WithTablesOfASubsetTheNamesLeftOutMatchNothing) {
  testing::LevelWorld level;
  GameObject& base = level.world.CreateObject("Ground Base");
  base.SetTag(GameTags::kGroundBase);
  base.SetLayer(GameLayers::kMeteors);

  EXPECT_EQ(base.TagName(), "Ground_Base");
  EXPECT_TRUE(base.CompareTag(GameTags::kGroundBase));
  EXPECT_EQ(level.world.FindWithTag(GameTags::kGroundBase), &base);
  EXPECT_TRUE(base.CompareLayer(GameLayers::kMeteors));
  EXPECT_FALSE(GameTags::kShieldObject.IsResolved());
  EXPECT_FALSE(GameLayers::kDestroyers.IsResolved());
  // Has no tag or layer set, while `base` has both. A missing name must not be taken for the
  // untagged state, so both kinds of object are tried.
  GameObject& plain = level.world.CreateObject("Plain");
  for (const GameObject* object : {&base, &plain}) {
    EXPECT_FALSE(object->CompareTag(GameTags::kShieldObject)) << object->Name();
    EXPECT_FALSE(object->CompareLayer(GameLayers::kDestroyers)) << object->Name();
  }
  // The search must also come back empty, though an untagged object is in the world.
  EXPECT_EQ(level.world.FindWithTag(GameTags::kShieldObject), nullptr);
}

}  // namespace
}  // namespace meteors
