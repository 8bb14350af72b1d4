/*
 * Loads the game's own templates from the asset directory and checks them as data, without
 * spawning anything. The first test holds the special meteor kinds against "NormalMeteor", using
 * the two helpers to compare component lists by type name and order. The second reads the spawner
 * template and checks its list of kinds, its links and its chances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "meteors/meteor_data.h"
#include "meteors/meteor_shape_controller.h"
#include "meteors/meteors_manager.h"
#include "platform/assets/asset_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type_info.h"

namespace meteors {
namespace {

std::vector<std::string> ComponentTypes(const GameObject& object) {
  std::vector<std::string> names;
  for (const auto& component : object.Components()) names.emplace_back(component->TypeName());
  return names;
}

// Whether `whole` holds every entry of `part`, in the same order.
bool HoldsInOrder(const std::vector<std::string>& whole, const std::vector<std::string>& part) {
  // The search goes on from the last match, so extra entries in between are allowed: A, B, C holds
  // A, C but not C, A. An empty part is held by any list.
  auto at = whole.begin();
  for (const std::string& entry : part) {
    at = std::find(at, whole.end(), entry);
    if (at == whole.end()) return false;
    // Stepping past the match keeps one entry from serving twice: A, A is not held by a single A.
    ++at;
  }
  return true;
}

TEST(MeteorKindTemplatesTest, TheSpecialKindsAreBuiltOnTheNormalMeteorWithTheirTagAndLook) {
  AssetLibrary library{METEORS_ASSETS_DIR};
  const GameObject& normal = library.GetTemplate("NormalMeteor").Root();
  const auto& normalShape = *normal.Child(0)->GetComponent<MeteorShapeController>();
  for (const std::string name : {"RicochetMeteor", "ExplosionMeteor", "TeleportationMeteor"}) {
    const GameObject& root = library.GetTemplate(name).Root();
    EXPECT_EQ(root.TagName(), name);
    EXPECT_EQ(root.LayerName(), normal.LayerName()) << name;
    // The root may add components of its own to the normal ones, while the picture child below
    // must have exactly the same list.
    EXPECT_TRUE(HoldsInOrder(ComponentTypes(root), ComponentTypes(normal))) << name;
    ASSERT_GE(root.ChildCount(), normal.ChildCount()) << name;
    const GameObject& picture = *root.Child(0);
    EXPECT_EQ(ComponentTypes(picture), ComponentTypes(*normal.Child(0))) << name;
    const auto* shape = picture.GetComponent<MeteorShapeController>();
    // The link has to lead to the shape on this template's own picture, not to that of the normal
    // meteor.
    EXPECT_EQ(root.GetComponent<MeteorData>()->meteorShaper.Get(), shape) << name;
    // A tint, or pictures of their own.
    const bool ownPictures = shape->meteorNormalSprites[0].image.Name() !=
                             normalShape.meteorNormalSprites[0].image.Name();
    EXPECT_TRUE(ownPictures || picture.GetComponent<SpriteRenderer>()->color != Color::White())
        << name;
  }
}

TEST(MeteorKindTemplatesTest, TheSpawnerTemplateListsTheKindsInUnlockOrderAndSetsEveryChance) {
  AssetLibrary library{METEORS_ASSETS_DIR};
  const GameObject& root = library.GetTemplate("MeteorsSpawner").Root();
  const auto* spawner = root.GetComponent<MeteorsManager>();
  ASSERT_NE(spawner, nullptr);
  const std::vector<std::string> order{"NormalMeteor", "RicochetMeteor", "ExplosionMeteor",
                                       "TeleportationMeteor"};
  for (std::size_t i = 0; i < order.size(); ++i) {
    // This assertion stops the test before the next line would follow a null entry.
    ASSERT_NE(spawner->meteorTypes[i], nullptr) << i;
    EXPECT_EQ(spawner->meteorTypes[i]->Root().TagName(), order[i]);
  }
  EXPECT_EQ(spawner->currentWave, &library.GetAsset("CurrentWave"));
  ASSERT_TRUE(spawner->ySpawningPosition);
  EXPECT_EQ(spawner->ySpawningPosition->Parent(), &root);
  // Chosen in the data: none left at the construction default of 0.
  for (const float chance :
       {spawner->smallMeteorChance, spawner->mediumMeteorChance, spawner->largeMeteorChance,
        spawner->smallSolidChance, spawner->mediumSolidChance, spawner->largeSolidChance}) {
    // Each chance is checked by itself, above 0 and up to 100 inclusive; their sum is not tested.
    EXPECT_GT(chance, 0);
    EXPECT_LE(chance, 100);
  }
}

}  // namespace
}  // namespace meteors
