#include "platform/ui/vertical_layout_group.h"

#include <gtest/gtest.h>

#include "ui_world.h"

namespace meteors::testing {
namespace {

// A panel pinned by its centre that stacks a title, a button and a row of controls, 10
// apart under a padding of 20 at the top and 30 at the bottom, on a screen of the canvas's
// own size.
class VerticalLayoutGroupTest : public UiWorld {
 protected:
  VerticalLayoutGroupTest()
      : panel(AddElement(AddCanvas(), "Panel", {400, 0})),
        title(AddElement(panel, "Title", {300, 100})),
        button(AddButton(panel, "Button", {300, 50})),
        row(AddElement(panel, "Row", {300, 80})) {
    auto* group = panel.AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->paddingTop = 20;
    group->paddingBottom = 30;
    Frame();
  }

  float Height() { return RectOf(panel).height; }
  // How far below the panel's top edge the object's top edge is.
  float Depth(const GameObject& object) { return RectOf(panel).Top() - RectOf(object).Top(); }

  GameObject& panel;
  GameObject& title;
  Button& button;
  GameObject& row;
};

TEST_F(VerticalLayoutGroupTest, StacksTheChildrenFromTheTopAndTakesTheirHeight) {
  EXPECT_FLOAT_EQ(Height(), 20 + 100 + 10 + 50 + 10 + 80 + 30);
  EXPECT_FLOAT_EQ(Depth(title), 20);
  EXPECT_FLOAT_EQ(Depth(button.Object()), 20 + 100 + 10);
  EXPECT_FLOAT_EQ(Depth(row), 20 + 100 + 10 + 50 + 10);
}

TEST_F(VerticalLayoutGroupTest, AChildHiddenAfterItWasLaidOutGivesBackItsRoomBeforeTheNextDrawing) {
  button.Object().SetActive(false);
  Frame();
  EXPECT_FLOAT_EQ(Height(), 20 + 100 + 10 + 80 + 30);
  EXPECT_FLOAT_EQ(Depth(row), 20 + 100 + 10);

  button.Object().SetActive(true);
  Frame();
  EXPECT_FLOAT_EQ(Depth(row), 20 + 100 + 10 + 50 + 10);
}

}  // namespace
}  // namespace meteors::testing
