/*
 * Checks when DestroyOutOfScreen removes an object and what removal means for pooled and plain
 * ones. The view is that of LayoutWorld's camera, 45 to either side and 80 up and down; the tests
 * place an object near or past an edge, run frames and read the outcome through a Ref. Single
 * edges are covered by a table of cases, while the later tests build their objects with Spawn,
 * which also attaches a RecycleProbe to count shutdowns.
 */
#include "screens/destroy_out_of_screen.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/recycle_probe.h"
#include "platform/scene/ref.h"
#include "screens/layout_world.h"
#include "support/case_name.h"

namespace meteors {
namespace {

using testing::LayoutWorld;
using testing::RecycleProbe;

constexpr float W = LayoutWorld::kHalfWidth;
constexpr float H = LayoutWorld::kHalfHeight;

// One placement of an object: the edges it is tested against, the distance allowed beyond them,
// and whether a single frame removes it.
struct EdgeCase {
  const char* name;
  bool xPos, xNeg, yPos, yNeg;
  float offsetX, offsetY;
  Vec3 position;
  bool removed;
};

class DestroyOutOfScreenEdgeTest : public ::testing::TestWithParam<EdgeCase> {
 protected:
  LayoutWorld world;
};

TEST_P(DestroyOutOfScreenEdgeTest, RemovesOnlyPastAChosenEdgeByMoreThanTheOffset) {
  const EdgeCase& c = GetParam();
  auto component = std::make_unique<DestroyOutOfScreen>();
  component->xPos = c.xPos;
  component->xNeg = c.xNeg;
  component->yPos = c.yPos;
  component->yNeg = c.yNeg;
  component->offsetX = c.offsetX;
  component->offsetY = c.offsetY;
  GameObject& object = world.engine.GetWorld().CreateObject("Star");
  object.GetTransform().SetPosition(c.position);
  object.AddComponent(std::move(component));
  // Taken before the frame, because the plain reference must not be used once the object has been
  // removed.
  const Ref<GameObject> handle(&object);

  world.RunFrame();

  EXPECT_EQ(!handle, c.removed);
}

// The comparison is strict: with an offset of 2 the right-hand limit is 45 + 2 = 47, so x = 47
// stays and x = 47.5 goes. The last case lies past the right and the top, but only the bottom is
// chosen, so it stays.
INSTANTIATE_TEST_SUITE_P(
    Edges, DestroyOutOfScreenEdgeTest,
    ::testing::Values(
        EdgeCase{"ExactlyTheOffsetPastTheRightStays",
                 true,
                 false,
                 false,
                 false,
                 2,
                 0,
                 {W + 2, 0, 0},
                 false},
        EdgeCase{"MoreThanTheOffsetPastTheRightGoes",
                 true,
                 false,
                 false,
                 false,
                 2,
                 0,
                 {W + 2.5f, 0, 0},
                 true},
        EdgeCase{"PastTheLeftGoes", false, true, false, false, 0, 0, {-W - 0.5f, 0, 0}, true},
        EdgeCase{"OnTheTopEdgeStays", false, false, true, false, 0, 0, {0, H, 0}, false},
        EdgeCase{"PastTheTopGoes", false, false, true, false, 0, 1, {0, H + 1.5f, 0}, true},
        EdgeCase{"PastTheBottomGoes", false, false, false, true, 0, 1, {0, -H - 1.5f, 0}, true},
        EdgeCase{"AnEdgeNotChosenIsIgnored",
                 false,
                 false,
                 false,
                 true,
                 0,
                 0,
                 {W + 50, H + 50, 0},
                 false}),
    CaseName());

class DestroyOutOfScreenTest : public ::testing::Test {
 protected:
  // A copy of a template carrying the component, taken through the pool's front.
  GameObject& Spawn(bool pooled, Vec3 position, bool xPos, bool yPos, bool yNeg) {
    // The fixture keeps the templates so that a test can ask for another copy of the same one by
    // its index. An offsetY of 1 puts the vertical limits at -81 and 81.
    templates.push_back(LayoutWorld::TemplateWith<DestroyOutOfScreen>(pooled, [&](auto& c) {
      c.xPos = xPos;
      c.yPos = yPos;
      c.yNeg = yNeg;
      c.offsetY = 1;
    }));
    // Added to the template's root, so that a copy made from it carries a probe of its own.
    templates.back()->Root().AddComponent<RecycleProbe>();
    return GamePoolObjectUtility::Instantiate(world.engine.GetWorld(), templates.back().get(),
                                              position, 0);
  }

  LayoutWorld world;
  std::vector<std::unique_ptr<Template>> templates;
};

TEST_F(DestroyOutOfScreenTest, GoesInTheFirstFrameMoreThanTheOffsetBelowTheBottom) {
  GameObject& object = Spawn(false, {0, -H + 0.25f, 0}, false, false, true);
  const Ref<GameObject> handle(&object);
  float y = -H + 0.25f;
  // Quarter steps are exact in float, so `y` never drifts from the object's place. The object
  // starts at -79.75 and must survive down to -81, where y + 1 equals the edge at -80. The loop
  // ends with -81.25 already set on the object but not yet seen by a frame.
  while (y + 1 >= -H) {
    world.RunFrame();
    ASSERT_TRUE(handle) << "removed at y " << y;
    y -= 0.25f;
    object.GetTransform().SetPosition({0, y, 0});
  }
  world.RunFrame();
  EXPECT_FALSE(handle);
  EXPECT_LT(y, -H - 1);
}

TEST_F(DestroyOutOfScreenTest, APooledObjectIsPutAwayAndReusedAPlainOneDestroyed) {
  GameObject& pooled = Spawn(true, {0, -H - 5, 0}, false, false, true);
  GameObject& plain = Spawn(false, {0, -H - 5, 0}, false, false, true);
  const Ref<GameObject> pooledHandle(&pooled);
  const Ref<GameObject> plainHandle(&plain);

  world.RunFrame();

  EXPECT_FALSE(plainHandle);
  // Fatal on failure, because the checks below read the pooled object and need it to exist.
  ASSERT_TRUE(pooledHandle);
  EXPECT_FALSE(pooled.ActiveSelf());
  EXPECT_EQ(pooled.GetComponent<RecycleProbe>()->shutdowns, 1);
  // Index 0 is the pooled template, as it was spawned first. Getting the same address back shows
  // that the copy was reused and not made anew.
  EXPECT_EQ(&GamePoolObjectUtility::Instantiate(world.engine.GetWorld(), templates[0].get(), {}, 0),
            &pooled);
}

// The right and top tests both hold and the first does not stop the second, so the pooled object
// is shut down twice in one frame, while the plain one still leaves the world just once.
TEST_F(DestroyOutOfScreenTest, PastTwoEdgesAtOnceIsRemovedOncePerTestThatHolds) {
  GameObject& pooled = Spawn(true, {W + 5, H + 5, 0}, true, true, false);
  GameObject& plain = Spawn(false, {W + 5, H + 5, 0}, true, true, false);
  const Ref<GameObject> plainHandle(&plain);
  // Counted after both spawns, so the difference shows only what the frame removed.
  const std::size_t objectsBefore = world.engine.GetWorld().ObjectCount();

  world.RunFrame();

  EXPECT_EQ(pooled.GetComponent<RecycleProbe>()->shutdowns, 2);
  EXPECT_FALSE(pooled.ActiveSelf());
  EXPECT_FALSE(plainHandle);
  EXPECT_EQ(world.engine.GetWorld().ObjectCount(), objectsBefore - 1);
}

}  // namespace
}  // namespace meteors
