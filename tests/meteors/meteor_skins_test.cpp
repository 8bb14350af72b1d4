/*
 * Checks the skin data of the four meteor templates against the files on disk. The parameterized
 * test takes one skin at a time and looks it up in both lists of each kind, with its pictures and
 * its pieces. The two plain tests compare whole lists: the same skins in the same order
 * everywhere, and no picture file used twice.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "meteors/meteor_shape_controller.h"
#include "platform/assets/asset_library.h"
#include "platform/render/sprite_renderer.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using MeteorSprite = MeteorShapeController::MeteorSprite;

const std::vector<std::string> kMeteorTemplates{"NormalMeteor", "RicochetMeteor", "ExplosionMeteor",
                                                "TeleportationMeteor"};

// The shape sits on the first child of the template's root. The result refers into the library's
// template, so the library must outlive it.
const MeteorShapeController& ShapeOf(AssetLibrary& library, const std::string& meteor) {
  return *library.GetTemplate(meteor).Root().Child(0)->GetComponent<MeteorShapeController>();
}

// Gives the first entry with exactly this name, or null; the pointer is good only while the list
// stays unchanged.
const MeteorSprite* FindSkin(const std::vector<MeteorSprite>& skins, const std::string& name) {
  for (const auto& skin : skins) {
    if (skin.name == name) return &skin;
  }
  return nullptr;
}

std::vector<std::string> Names(const std::vector<MeteorSprite>& skins) {
  std::vector<std::string> names;
  for (const auto& skin : skins) names.push_back(skin.name);
  return names;
}

// The short name has no spaces, as gtest demands of test names, while the skin is the full name
// searched for in the lists.
struct SkinCase {
  const char* name;
  std::string skin;
  std::string pieces;
};

// gtest finds this function by its name and uses it to print the parameter; without it a failure
// would show the struct as raw bytes.
void PrintTo(const SkinCase& c, std::ostream* out) { *out << c.skin; }

class MeteorSkinsTest : public ::testing::TestWithParam<SkinCase> {
 protected:
  AssetLibrary library{METEORS_ASSETS_DIR};
};

TEST_P(MeteorSkinsTest, EveryMeteorKindHasTheSkinInBothListsWithFourPicturesAndItsPieces) {
  const SkinCase& c = GetParam();
  // Taken from the same library as the meteors, so the checks at the end can compare template
  // addresses.
  const Template& pieces = library.GetTemplate(c.pieces);
  const auto* effect = pieces.Root().GetComponent<SpriteRenderer>();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(std::filesystem::is_regular_file(effect->sprite.File())) << c.pieces;

  for (const std::string& meteor : kMeteorTemplates) {
    const auto& shape = ShapeOf(library, meteor);
    const MeteorSprite* normal = FindSkin(shape.meteorNormalSprites, c.skin);
    const MeteorSprite* solid = FindSkin(shape.meteorSolidSprites, c.skin);
    ASSERT_NE(normal, nullptr) << meteor;
    ASSERT_NE(solid, nullptr) << meteor;
    // Normal, cracked, solid and solid-cracked must each look different.
    std::set<std::string> files;
    // The set drops repeated paths, so a solid picture that reused the normal one's file would
    // leave 3 entries instead of 4.
    for (const Sprite* picture :
         {&normal->image, &normal->imageCracked, &solid->image, &solid->imageCracked}) {
      EXPECT_TRUE(std::filesystem::is_regular_file(picture->File()))
          << meteor << " " << picture->Name();
      files.insert(picture->File());
    }
    EXPECT_EQ(files.size(), 4u) << meteor;
    EXPECT_EQ(normal->pieces, &pieces) << meteor;
    EXPECT_EQ(solid->pieces, &pieces) << meteor;
  }
}

INSTANTIATE_TEST_SUITE_P(Skins, MeteorSkinsTest,
                         ::testing::Values(SkinCase{"Asteroid", "Asteroid Meteor",
                                                    "AsteroidPieces"},
                                           SkinCase{"Fire", "Fire Meteor", "FirePieces"},
                                           SkinCase{"Ice", "Ice Meteor", "IcePieces"},
                                           SkinCase{"Toxic", "Toxic Meteor", "ToxicPieces"},
                                           SkinCase{"Gold", "Gold Meteor", "GoldPieces"},
                                           SkinCase{"Crystal", "Crystal Meteor", "CrystalPieces"}),
                         CaseName());

TEST(MeteorSkinListsTest, EveryKindListsTheSameSkinsOnceEachInBothLists) {
  AssetLibrary library{METEORS_ASSETS_DIR};
  const std::vector<std::string> skins =
      Names(ShapeOf(library, "NormalMeteor").meteorNormalSprites);
  // Uniqueness needs checking on this list alone, because the loop then demands that all the
  // others equal it, order included.
  EXPECT_EQ(std::set<std::string>(skins.begin(), skins.end()).size(), skins.size());
  for (const std::string& meteor : kMeteorTemplates) {
    const auto& shape = ShapeOf(library, meteor);
    EXPECT_EQ(Names(shape.meteorNormalSprites), skins) << meteor;
    EXPECT_EQ(Names(shape.meteorSolidSprites), skins) << meteor;
  }
}

TEST(MeteorSkinListsTest, NoTwoSkinsShareAPictureOrABreakEffectPicture) {
  AssetLibrary library{METEORS_ASSETS_DIR};
  std::set<std::string> pictures;
  std::size_t pictureCount = 0;
  std::set<std::string> piecesPictures;
  for (const auto& skin : ShapeOf(library, "NormalMeteor").meteorNormalSprites) {
    // Reading one list of one kind is enough here, since the parameterized test ties the pieces of
    // each skin it covers to a single template across kinds and lists.
    piecesPictures.insert(skin.pieces->Root().GetComponent<SpriteRenderer>()->sprite.File());
  }
  for (const std::string& meteor : kMeteorTemplates) {
    const auto& shape = ShapeOf(library, meteor);
    for (const auto* list : {&shape.meteorNormalSprites, &shape.meteorSolidSprites}) {
      for (const auto& skin : *list) {
        pictures.insert(skin.image.File());
        pictures.insert(skin.imageCracked.File());
        // Counts the insertions, so any repeated file leaves the set smaller than the count. Six
        // skins would make 4 kinds x 2 lists x 2 pictures x 6 = 96 paths, which means that the
        // kinds may not share pictures with one another either.
        pictureCount += 2;
      }
    }
  }
  EXPECT_EQ(pictures.size(), pictureCount);
  EXPECT_EQ(piecesPictures.size(), ShapeOf(library, "NormalMeteor").meteorNormalSprites.size());
}

}  // namespace
}  // namespace meteors
