/*
 * Checks how a meteor gets its look. UpdateShape chooses the normal or the solid list, searches it
 * for the current skin's name and takes over that entry's picture, cracked picture and pieces;
 * ShowCrackedMeteor later swaps the shown picture for the cracked one. The meteors come from a
 * small test world whose skins are built in code, so the tests can rewrite the lists freely.
 */
#include "meteors/meteor_shape_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meteors/meteor_world.h"

namespace meteors {
namespace {

using Level = MeteorData::MeteorLevel;
using testing::MeteorWorld;
using testing::Skin;

class MeteorShapeControllerTest : public ::testing::Test {
 protected:
  MeteorWorld world;
};

TEST_F(MeteorShapeControllerTest, SolidityPicksTheListAndTheSkinBringsItsCrackAndPieces) {
  struct Case {
    bool isSolid;
    std::string picture;
    std::string cracked;
    const Template* pieces;
  };
  for (const Case& c :
       {Case{false, "Asteroid Meteor/normal", "Asteroid Meteor/normal cracked",
             &world.normalPieces},
        Case{true, "Asteroid Meteor/solid", "Asteroid Meteor/solid cracked", &world.solidPieces}}) {
    MeteorData& data = world.Spawn(Level::Medium, c.isSolid);
    MeteorShapeController& shape = world.Shape(data);

    EXPECT_EQ(world.Shown(data), c.picture) << "solid " << c.isSolid;
    EXPECT_EQ(shape.meteorCrackedSprite.Name(), c.cracked);
    EXPECT_EQ(shape.GetPiecesEffect(), c.pieces);
    // The cracked picture was already stored when the shape was set, but it is not shown until
    // this call.
    shape.ShowCrackedMeteor();
    EXPECT_EQ(world.Shown(data), c.cracked);
    GamePoolObjectUtility::Destroy(data.Object());
  }
}

TEST_F(MeteorShapeControllerTest, TheRendererIsFoundWhenCreatedSoAShapeCanBeSetAtOnce) {
  // Instantiated directly, without the world's Spawn and with no frame run, so the renderer must
  // already be linked by creation itself.
  GameObject& meteor =
      GamePoolObjectUtility::Instantiate(world.engine.GetWorld(), world.meteor.get(), {0, 0, 0}, 0);
  MeteorShapeController& shape = *meteor.GetComponentInChildren<MeteorShapeController>();

  EXPECT_EQ(shape.meteorSpriteRenderer.Get(), meteor.Child(0)->GetComponent<SpriteRenderer>());
  shape.UpdateShape(true);
  EXPECT_EQ(shape.meteorSpriteRenderer->sprite.Name(), "Asteroid Meteor/solid");
}

TEST_F(MeteorShapeControllerTest, OnlyAnEntryOfExactlyTheCurrentNameApplies) {
  struct Case {
    std::vector<std::string> names;  // the skins of the normal list, in order
    std::string picture;             // shown after UpdateShape(false)
  };
  // In the first case entries 1 and 2 share the right name and the earlier one wins, giving "/1".
  // The second case differs by letter case and by a trailing space, and the third has no entries;
  // neither finds a match.
  for (const Case& c : {
           Case{{"Fire Meteor", "Asteroid Meteor", "Asteroid Meteor"}, "Asteroid Meteor/1"},
           Case{{"asteroid meteor", "Asteroid Meteor "}, "before"},
           Case{{}, "before"},
       }) {
    MeteorData& data = world.Spawn(Level::Small);
    MeteorShapeController& shape = world.Shape(data);
    shape.meteorNormalSprites.clear();
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      // Entry 1 alone gets pieces, so a wrong pick would also show up as a null break effect.
      shape.meteorNormalSprites.push_back(
          Skin(c.names[i], std::to_string(i), i == 1 ? &world.solidPieces : nullptr));
    }
    // These marks are set after Spawn, which has already applied a skin; whatever still shows them
    // later was left alone by UpdateShape.
    shape.meteorSpriteRenderer->sprite = Sprite("before", "before.svg");
    shape.meteorCrackedSprite = Sprite("crack before", "crack_before.svg");
    shape.piecesEffect = &world.normalPieces;

    shape.UpdateShape(false);

    const bool applied = c.picture != "before";
    EXPECT_EQ(world.Shown(data), c.picture);
    EXPECT_EQ(shape.meteorCrackedSprite.Name(),
              applied ? "Asteroid Meteor/1 cracked" : "crack before");
    EXPECT_EQ(shape.GetPiecesEffect(), applied ? &world.solidPieces : &world.normalPieces)
        << "a skin without an entry keeps the break effect of the last one";
    GamePoolObjectUtility::Destroy(data.Object());
  }
}

TEST_F(MeteorShapeControllerTest, ACrackWithoutACrackedPictureKeepsThePictureShown) {
  MeteorData& data = world.Spawn(Level::Small);
  MeteorShapeController& shape = world.Shape(data);
  shape.meteorCrackedSprite = Sprite();

  shape.ShowCrackedMeteor();

  EXPECT_EQ(world.Shown(data), "Asteroid Meteor/normal");
}

}  // namespace
}  // namespace meteors
