#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_pool_object_utility.h"
#include "core/recycle_game_object.h"
#include "meteors/meteor_collider_controller.h"
#include "meteors/meteor_data.h"
#include "meteors/meteor_health_manager.h"
#include "meteors/meteor_shape_controller.h"
#include "meteors/meteor_touch_controller.h"
#include "platform/data/asset_library.h"
#include "platform/runtime/engine.h"

namespace meteors {
namespace {

TEST(NormalMeteorTemplateTest, CarriesTheMeteorComponentsAndPoolsItsCopies) {
  AssetLibrary library(METEORS_ASSETS_DIR);
  const Template& normal = library.GetTemplate("NormalMeteor");
  const GameObject& root = normal.Root();

  EXPECT_EQ(root.TagName(), "NormalMeteor");
  EXPECT_EQ(root.LayerName(), "Meteors");
  const auto* data = root.GetComponent<MeteorData>();
  ASSERT_NE(data, nullptr);
  EXPECT_FALSE(data->forceInitialize);
  EXPECT_EQ(data->breakSound.Name(), "break");
  EXPECT_EQ(data->throwSound.Name(), "throw");
  EXPECT_TRUE(std::filesystem::is_regular_file(data->breakSound.File()));
  EXPECT_NE(root.GetComponent<MeteorHealthManager>(), nullptr);
  EXPECT_NE(root.GetComponent<MeteorTouchController>(), nullptr);
  EXPECT_NE(root.GetComponent<MeteorColliderController>(), nullptr);
  EXPECT_NE(root.GetComponent<RecycleGameObject>(), nullptr);
  const GameObject* picture = root.FindChild("Picture");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(data->meteorShaper.Get(), picture->GetComponent<MeteorShapeController>());

  Engine engine;
  GamePoolObjectUtility::ClearThePool();
  GameObject& copy = GamePoolObjectUtility::Instantiate(&normal, {1, 2, 0}, 0);
  auto& copyData = *copy.GetComponent<MeteorData>();
  copyData.InitializeMeteor(MeteorData::MeteorLevel::Medium, 2, true);

  EXPECT_EQ(copy.Parent()->Name(), "NormalMeteorPool");
  EXPECT_EQ(copyData.meteorShaper.Get(),
            copy.FindChild("Picture")->GetComponent<MeteorShapeController>());
  EXPECT_TRUE(copyData.meteorShaper->ShowsSolid());
  EXPECT_EQ(copyData.MeteorHealth, 2);
}

}  // namespace
}  // namespace meteors
