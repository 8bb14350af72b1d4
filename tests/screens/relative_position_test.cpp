/*
 * Checks where a RelativePosition component puts its object, from a table of field values, camera
 * positions and expected points. Each case gets a world of its own, moves the camera, hands a
 * filled-in component to an object and runs one frame before it reads the position back. Expected
 * points are written in half extents of the view, so that a percentage reads as a fraction of W or
 * H.
 */
#include "screens/relative_position.h"

#include <gtest/gtest.h>

#include <memory>

#include "screens/layout_world.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using testing::LayoutWorld;

// The component's fields; a component itself cannot outlive the test run's objects.
struct Fields {
  float distancePercX = 0;
  float distancePercY = 0;
  float fixedOffX = 0;
  float fixedOffY = 0;
  bool directionUp = true;
  bool directionRight = true;
};

struct PlacementCase {
  const char* name;
  Fields fields;
  float cameraX;
  Vec3 expected;
};

class RelativePositionTest : public ::testing::TestWithParam<PlacementCase> {
 protected:
  LayoutWorld world;
};

TEST_P(RelativePositionTest, PlacesTheObjectBeforeItsFirstFrame) {
  const PlacementCase& c = GetParam();
  world.camera->GetTransform().SetPositionX(c.cameraX);
  GameObject& object = world.engine.GetWorld().CreateObject("Label");
  // Every case expects z to be 0, so starting at 3 makes a component that leaves the object alone
  // fail in all of them.
  object.GetTransform().SetPosition({3, 3, 3});
  auto component = std::make_unique<RelativePosition>();
  // The fields are filled in while the test still owns the component, so the object never holds
  // one with only half of the case's values.
  component->distancePercX = c.fields.distancePercX;
  component->distancePercY = c.fields.distancePercY;
  component->fixedOffX = c.fields.fixedOffX;
  component->fixedOffY = c.fields.fixedOffY;
  component->directionUp = c.fields.directionUp;
  component->directionRight = c.fields.directionRight;
  object.AddComponent(std::move(component));

  world.RunFrame();

  const Vec3 position = object.GetTransform().Position();
  EXPECT_FLOAT_EQ(position.x, c.expected.x);
  EXPECT_FLOAT_EQ(position.y, c.expected.y);
  EXPECT_FLOAT_EQ(position.z, c.expected.z);
}

constexpr float W = LayoutWorld::kHalfWidth;
constexpr float H = LayoutWorld::kHalfHeight;

// UpAndRight takes 50% of W plus 2 and 25% of H plus 3. Going down negates the whole sum and not
// just the distance: an offset of 1 with 50% gives -(1 + H / 2), where negating the distance alone
// would give 1 - H / 2.
INSTANTIATE_TEST_SUITE_P(
    Placements, RelativePositionTest,
    ::testing::Values(
        PlacementCase{"DefaultsGoToTheCentre", Fields{}, 0, {0, 0, 0}},
        PlacementCase{"LeftEdge", Fields{100, 0, 0, 0, true, false}, 0, {-W, 0, 0}},
        PlacementCase{"OffsetAddedBeforeGoingDown",
                      Fields{0, 50, 0, 1, false, true},
                      0,
                      {0, -(1 + H / 2), 0}},
        PlacementCase{"UpAndRight", Fields{50, 25, 2, 3, true, true}, 0, {2 + W / 2, 3 + H / 4, 0}},
        // The half-width is read off the view's top-right corner, camera offset included.
        PlacementCase{
            "CornerOfAnOffCentreCamera", Fields{100, 0, 0, 0, true, true}, 10, {10 + W, 0, 0}}),
    CaseName());

}  // namespace
}  // namespace meteors
