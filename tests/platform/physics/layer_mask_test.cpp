/*
 * Covers layer masks on their own and as template data: layer names in JSON become a mask inside a
 * component, and that mask then selects colliders in physics queries. The template tests first
 * write JSON into the fixture's folder, then build an asset library over it and ask for a template
 * by name.
 */
#include "platform/physics/layer_mask.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/assets/asset_folder.h"
#include "platform/assets/asset_library.h"
#include "platform/data/data_error.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/runtime/engine.h"
#include "platform/scene/tags_and_layers.h"

namespace meteors {

struct BlastArea : Component {
  LayerMask layerMask;
  static void Describe(TypeBuilder<BlastArea>& type) {
    type.Field<&BlastArea::layerMask>("layerMask");
  }
};

namespace {

// Constructed during static initialization, ahead of the tests, so that "type": "BlastArea" in the
// templates below can be resolved.
const TypeRegistration<BlastArea> blastRegistration;

class LayerMaskTest : public ::testing::Test {
 protected:
  AssetFolder folder;
};

TEST_F(LayerMaskTest, MaskSetsHoldExactlyTheirLayers) {
  const LayerMask mask = LayerMask().With(1).With(4);
  EXPECT_TRUE(mask.Contains(1));
  EXPECT_TRUE(mask.Contains(4));
  EXPECT_FALSE(mask.Contains(0));
  // Layers run from 0 to 31. Asking for 32 answers false, and adding 40 leaves the mask as it was
  // instead of wrapping round to layer 8.
  EXPECT_FALSE(mask.Contains(32));
  EXPECT_EQ(mask.With(40), mask);
  EXPECT_TRUE(LayerMask::All().Contains(31));
}

TEST_F(LayerMaskTest, TemplatesCarryMasksAndPhysicsComponentsByTheirDataNames) {
  folder.Write("templates/Blast.json", R"({
    "components": [{"type": "BlastArea", "layerMask": ["Meteors", "Thrown_Meteor"]}]})");
  folder.Write("templates/Rock.json", R"({
    "layer": "Meteors", "scale": [0.5, 0.5, 0],
    "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "freezeRotation": true,
       "bullet": true, "velocity": [0, -2]},
      {"type": "CircleCollider2D", "radius": 1, "offset": [0, 2], "isTrigger": true}]})");
  AssetLibrary library(folder.Path());

  // Read from the template's own root: the names are already resolved to layer numbers before
  // anything is instantiated.
  const LayerMask mask = library.GetTemplate("Blast").Root().GetComponent<BlastArea>()->layerMask;
  const int meteors = *TagsAndLayers::FindLayer("Meteors");
  const int thrown = *TagsAndLayers::FindLayer("Thrown_Meteor");
  EXPECT_EQ(mask, LayerMask().With(meteors).With(thrown));

  Engine engine;
  GameObject& rock = engine.GetWorld().Instantiate(library.GetTemplate("Rock"), Vec3{0, 0, 0});
  const auto& body = *rock.GetComponent<Rigidbody2D>();
  EXPECT_EQ(body.BodyType(), RigidbodyType2D::Kinematic);
  EXPECT_TRUE(body.FreezeRotation());
  EXPECT_TRUE(body.IsBullet());
  EXPECT_EQ(body.Velocity(), Vec2(0, -2));
  const auto& circle = *rock.GetComponent<CircleCollider2D>();
  EXPECT_TRUE(circle.IsTrigger());
  // Radius 1 and offset (0, 2) at scale 0.5: a circle of radius 0.5 around (0, 1).
  EXPECT_EQ(engine.GetPhysics().OverlapPoint({0, 1.45f}, mask), &circle);
  // The hit above lies 0.45 from the centre, within the radius of 0.5; this point lies 0.55 away
  // and misses.
  EXPECT_EQ(engine.GetPhysics().OverlapPoint({0, 1.55f}, mask), nullptr);
  // Asked at the circle's centre with layer 0 only, so the miss comes from the mask and not from
  // distance.
  EXPECT_EQ(engine.GetPhysics().OverlapPoint({0, 1}, LayerMask().With(0)), nullptr);
}

TEST_F(LayerMaskTest, AnUnknownLayerNameStopsTheLoadAtItsPlace) {
  // Only the second name is misspelt, so the error must point at index 1, counted from zero, and
  // not just at the field.
  folder.Write("templates/Blast.json", R"({
    "components": [{"type": "BlastArea", "layerMask": ["Meteors", "Meteros"]}]})");
  AssetLibrary library(folder.Path());

  try {
    library.GetTemplate("Blast");
    FAIL() << "the template loaded";
  } catch (const DataError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("components[0].layerMask[1]"));
    EXPECT_THAT(error.what(), ::testing::HasSubstr("unknown layer 'Meteros'"));
  }
}

}  // namespace
}  // namespace meteors
