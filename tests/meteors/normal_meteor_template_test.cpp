/*
 * Checks the NormalMeteor template as it is loaded from the asset directory, then a live copy of
 * it. Two tests read the template through a fixture that loads the library anew for each test:
 * first the root's record, body and controllers, then the first child's renderer and skin lists.
 * The last test takes a copy from the object pool in a world with an engine and services,
 * initializes it as solid and then as not solid, and reads back what the same child shows each
 * time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_pool_object_utility.h"
#include "core/recycle_game_object.h"
#include "meteors/meteor_collider_controller.h"
#include "meteors/meteor_data.h"
#include "meteors/meteor_health_manager.h"
#include "meteors/meteor_movement_controller.h"
#include "meteors/meteor_rotation_controller.h"
#include "meteors/meteor_shape_controller.h"
#include "meteors/meteor_touch_controller.h"
#include "platform/assets/asset_library.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/services/platform_services.h"
#include "platform/storage/settings_store.h"
#include "support/services_in_world.h"
#include "support/test_services_setup.h"

namespace meteors {
namespace {

using Skins = std::vector<MeteorShapeController::MeteorSprite>;

// Returns the first skin with this name, or null when there is none, so callers assert before they
// dereference. The pointer leads into `skins` itself and is good only while that vector stays
// alive and unchanged.
const MeteorShapeController::MeteorSprite* FindSkin(const Skins& skins, const std::string& name) {
  for (const auto& skin : skins) {
    if (skin.name == name) return &skin;
  }
  return nullptr;
}

class NormalMeteorTemplateTest : public ::testing::Test {
 protected:
  // Members are initialized from top to bottom: `normal` is taken from `library` and `root` from
  // `normal`, so this order must stay.
  AssetLibrary library{METEORS_ASSETS_DIR};
  const Template& normal = library.GetTemplate("NormalMeteor");
  const GameObject& root = normal.Root();
};

TEST_F(NormalMeteorTemplateTest, TheRootCarriesTheRecordTheBodyAndTheControllers) {
  EXPECT_EQ(root.TagName(), "NormalMeteor");
  EXPECT_EQ(root.LayerName(), "Meteors");
  const auto* data = root.GetComponent<MeteorData>();
  // A fatal check, because the lines below dereference `data`; the EXPECT checks let the test go
  // on and report more than one mismatch.
  ASSERT_NE(data, nullptr);
  EXPECT_FALSE(data->forceInitialize);
  EXPECT_EQ(data->breakSound.Name(), "break");
  EXPECT_EQ(data->throwSound.Name(), "throw");
  // The two name checks don't touch the disk, so this one confirms that the break sound leads to
  // an existing regular file.
  EXPECT_TRUE(std::filesystem::is_regular_file(data->breakSound.File()));
  const auto* body = root.GetComponent<Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  // Dynamic, so that meteors meet each other; weightless, since only the controllers move them.
  EXPECT_EQ(body->BodyType(), RigidbodyType2D::Dynamic);
  EXPECT_EQ(body->GravityScale(), 0);
  ASSERT_NE(root.GetComponent<CircleCollider2D>(), nullptr);
  EXPECT_FALSE(root.GetComponent<CircleCollider2D>()->IsTrigger());
  EXPECT_NE(root.GetComponent<MeteorHealthManager>(), nullptr);
  EXPECT_NE(root.GetComponent<RecycleGameObject>(), nullptr);
  EXPECT_NE(root.GetComponent<MeteorMovementController>(), nullptr);
  EXPECT_NE(root.GetComponent<MeteorColliderController>(), nullptr);
  EXPECT_NE(root.GetComponent<MeteorTouchController>(), nullptr);
}

TEST_F(NormalMeteorTemplateTest, ThePictureIsTheFirstChildAndListsEverySkinInBothLists) {
  ASSERT_GE(root.ChildCount(), 1u);
  const GameObject& picture = *root.Child(0);
  EXPECT_EQ(picture.Name(), "Picture");
  const auto* shape = picture.GetComponent<MeteorShapeController>();
  ASSERT_NE(shape, nullptr);
  // Compares addresses: the record on the root must refer to the shape controller on this very
  // child, not just to one with equal contents.
  EXPECT_EQ(root.GetComponent<MeteorData>()->meteorShaper.Get(), shape);
  EXPECT_NE(picture.GetComponent<SpriteRenderer>(), nullptr);
  EXPECT_NE(picture.GetComponent<MeteorRotationController>(), nullptr);

  struct Case {
    std::string skin;
    std::string folder;
    std::string pieces;
  };
  // Each row drives the lookups in both lists. For "Fire Meteor" the normal list must name
  // "meteors/fire/normal" and "meteors/fire/cracked", and the solid list "meteors/fire/solid" and
  // "meteors/fire/solid_cracked".
  for (const Case& c : {Case{"Asteroid Meteor", "meteors/asteroid/", "AsteroidPieces"},
                        Case{"Fire Meteor", "meteors/fire/", "FirePieces"},
                        Case{"Ice Meteor", "meteors/ice/", "IcePieces"},
                        Case{"Toxic Meteor", "meteors/toxic/", "ToxicPieces"},
                        Case{"Gold Meteor", "meteors/gold/", "GoldPieces"},
                        Case{"Crystal Meteor", "meteors/crystal/", "CrystalPieces"}}) {
    const auto* normalSkin = FindSkin(shape->meteorNormalSprites, c.skin);
    const auto* solidSkin = FindSkin(shape->meteorSolidSprites, c.skin);
    // A missing skin ends the whole test, not just this turn of the loop, so the streamed name
    // tells which row stopped it.
    ASSERT_NE(normalSkin, nullptr) << c.skin;
    ASSERT_NE(solidSkin, nullptr) << c.skin;
    EXPECT_EQ(normalSkin->image.Name(), c.folder + "normal");
    EXPECT_EQ(normalSkin->imageCracked.Name(), c.folder + "cracked");
    EXPECT_EQ(solidSkin->image.Name(), c.folder + "solid");
    EXPECT_EQ(solidSkin->imageCracked.Name(), c.folder + "solid_cracked");
    // Both variants must name the same pieces template, and its root needs a renderer with a
    // sprite set.
    for (const auto* skin : {normalSkin, solidSkin}) {
      ASSERT_NE(skin->pieces, nullptr) << c.skin;
      EXPECT_EQ(skin->pieces->Name(), c.pieces);
      const auto* effect = skin->pieces->Root().GetComponent<SpriteRenderer>();
      ASSERT_NE(effect, nullptr) << c.pieces;
      EXPECT_FALSE(effect->sprite.IsEmpty()) << c.pieces;
    }
  }
}

TEST_F(NormalMeteorTemplateTest, APooledCopyShowsTheCurrentSkinForItsSolidity) {
  // The services are built from the store and the engine's clock, so both are declared first and,
  // as locals, destroyed after them.
  Engine engine;
  SettingsStore store = SettingsStore::InMemory();
  PlatformServices services{store, engine.GetClock(), testing::TestServicesSetup()};
  testing::ServicesInWorld servicesInWorld{engine, services};
  GamePoolObjectUtility::ClearThePool();
  GameObject& copy = GamePoolObjectUtility::Instantiate(engine.GetWorld(), &normal, {1, 2, 0}, 0);
  auto& copyData = *copy.GetComponent<MeteorData>();

  // Both passes use one copy, so the second also shows that initializing again replaces the solid
  // picture left by the first.
  for (const bool isSolid : {true, false}) {
    copyData.InitializeMeteor(MeteorData::MeteorLevel::Medium, 2, isSolid);

    EXPECT_EQ(copy.Parent()->Name(), "NormalMeteorPool");
    // The copy's reference must lead to the copy's own child; one still pointing into the template
    // would fail here.
    EXPECT_EQ(copyData.meteorShaper.Get(), copy.Child(0)->GetComponent<MeteorShapeController>());
    EXPECT_EQ(copy.Child(0)->GetComponent<SpriteRenderer>()->sprite.Name(),
              isSolid ? "meteors/asteroid/solid" : "meteors/asteroid/normal");
    // The effect is compared by address with the library's template, so an equal copy of it would
    // not pass.
    EXPECT_EQ(copyData.meteorShaper->GetPiecesEffect(), &library.GetTemplate("AsteroidPieces"));
    EXPECT_EQ(copyData.MeteorHealth, 2);
  }
}

}  // namespace
}  // namespace meteors
