/*
 * Drives a scrolling list of ten buttons with simulated touches and checks how far it scrolls,
 * which rows take clicks, what gets clipped and when the edge fades show. The base fixture builds
 * the canvas, viewport, content and rows, and each row's click handler appends its name to a
 * shared log. Touches are set on the engine's input and followed by a frame, so the tests read
 * offsets and clicks only after the engine has run. The parameterised tests repeat one drag over
 * different distances and compare the state it ends in.
 */
#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui_input.h"
#include "platform/ui/vertical_layout_group.h"
#include "support/case_name.h"
#include "ui_world.h"

namespace meteors::testing {
namespace {

using Log = std::vector<std::string>;

constexpr int kRows = 10;
constexpr float kRowHeight = 100;
constexpr float kSpacing = 20;
constexpr float kViewportHeight = 400;
// Ten rows of 100 with nine gaps of 20, less the 400 that show at once.
constexpr float kMostOffset = kRows * kRowHeight + (kRows - 1) * kSpacing - kViewportHeight;

// A 400 high viewport in the middle of the screen over a list of ten buttons stacked by a
// layout group, on a screen of the canvas's own reference size (one pixel per pixel).
class ScrollRectTest : public UiWorld {
 protected:
  ScrollRectTest() : canvas(AddCanvas()) {
    GameObject& viewportObject = AddElement(canvas, "Viewport", {300, kViewportHeight});
    viewportObject.AddComponent<Image>()->color = {0, 0, 0, 0};
    viewport = viewportObject.AddComponent<ScrollRect>();
    GameObject& contentObject = AddElement(viewportObject, "Content", {0, 0});
    auto* content = contentObject.GetComponent<RectTransform>();
    // Both anchors lie on the viewport's top edge and the pivot is the content's own top, so the
    // content spans the viewport's width and grows downwards. Its height starts at 0 and comes
    // from the layout group.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    for (int row = 0; row < kRows; ++row) {
      const std::string name = "Row " + std::to_string(row);
      Button& button = AddButton(contentObject, name, {0, kRowHeight});
      // Stretching the anchors from 0 to 1 gives the row the content's width, which is why it can
      // be created with a width of 0.
      button.GetComponent<RectTransform>()->anchorMin.x = 0;
      button.GetComponent<RectTransform>()->anchorMax.x = 1;
      // The name is captured by copy because it is a local of this loop pass, while the handler
      // runs later, during a test.
      button.AddClickHandler([this, name] { log.push_back(name); });
      rows.push_back(&button);
    }
    auto* layout = contentObject.AddComponent<VerticalLayoutGroup>();
    layout->spacing = kSpacing;
    // The group is added once the rows exist and arranged here, so the content has its full height
    // before the viewport starts scrolling it.
    layout->Arrange();
    viewport->content = content;
    Frame();
  }

  // A finger that goes down at `from`, moves to `from + (0, dy)` over a few frames and
  // lifts there.
  void Drag(Vec2 from, float dy, int steps = 4) {
    // Press, each move and the release get a frame of their own, so the engine sees a touch
    // travelling and not just its last position.
    engine.GetInput().Press(0, from);
    Frame();
    for (int step = 1; step <= steps; ++step) {
      // Each position is measured from the start, so rounding does not add up and the last step
      // lands on the full distance. With dy 250 and 4 steps the finger is at 62.5, 125, 187.5 and
      // 250.
      engine.GetInput().Move(0, from + Vec2{0, dy * static_cast<float>(step) / steps});
      Frame();
    }
    engine.GetInput().Release(0, from + Vec2{0, dy});
    Frame();
  }

  UiRect Viewport() { return RectOf(viewport->Object()); }

  GameObject& canvas;
  ScrollRect* viewport = nullptr;
  std::vector<Button*> rows;
  Log log;
};

TEST_F(ScrollRectTest, TheLayoutGroupStacksTheRowsFromTheTopAndSizesTheContent) {
  const UiRect view = Viewport();
  for (int row = 0; row < kRows; ++row) {
    const UiRect rect = RectOf(rows[row]->Object());
    // Rows repeat every 120 (100 high plus a gap of 20), so row 3 starts 360 below the viewport's
    // top.
    EXPECT_FLOAT_EQ(rect.Top(), view.Top() - static_cast<float>(row) * (kRowHeight + kSpacing))
        << "row " << row;
    EXPECT_FLOAT_EQ(rect.height, kRowHeight);
    EXPECT_FLOAT_EQ(rect.width, view.width);
  }
  // Ten rows make 1000 and nine gaps 180, so the content is 1180 high: the 780 that can be
  // scrolled plus the 400 in view.
  EXPECT_FLOAT_EQ(viewport->content->sizeDelta.y, kMostOffset + kViewportHeight);
}

struct DragCase {
  std::string name;
  float dy;
  float offset;
};

// The fixture already derives from a test class, so the parameter comes in through
// WithParamInterface instead of TestWithParam.
class ScrollRectDragTest : public ScrollRectTest, public ::testing::WithParamInterface<DragCase> {};

// Screen y goes up: a finger moving up pulls the content up and shows the lower rows.
TEST_P(ScrollRectDragTest, TheContentFollowsTheFingerWithinItsEndsAndStaysThere) {
  // The centre is 200 below the top, on row 1 (120 to 220), so the drag starts on a button and the
  // empty log at the end means something.
  const Vec2 start = Viewport().Center();

  Drag(start, GetParam().dy);

  EXPECT_FLOAT_EQ(viewport->Offset(), GetParam().offset);
  Frame();
  EXPECT_FLOAT_EQ(viewport->Offset(), GetParam().offset) << "it holds its position";
  EXPECT_TRUE(log.empty()) << "a drag presses no row";
}

// The offset equals the finger's distance until an end stops it: 250 stays 250, -250 is held at 0
// and 5000 at 780.
INSTANTIATE_TEST_SUITE_P(Drags, ScrollRectDragTest,
                         ::testing::Values(DragCase{"UpShowsLowerRows", 250, 250},
                                           DragCase{"DownAtTheTopStaysAtTheTop", -250, 0},
                                           DragCase{"FarUpStopsAtTheBottomRow", 5000, kMostOffset}),
                         CaseName());

TEST_F(ScrollRectTest, ADragThatComesBackStillPressesNothingWhileASmallWobbleStillClicks) {
  const Vec2 onRow = CenterOf(rows[1]->Object());
  engine.GetInput().Press(0, onRow);
  Frame();
  engine.GetInput().Move(0, onRow + Vec2{0, 60});
  Frame();
  EXPECT_FALSE(rows[1]->IsPressed()) << "the row lets go once the touch is a drag";
  engine.GetInput().Move(0, onRow);
  Frame();
  // The finger lifts exactly where it went down, so position alone would make this a click. The
  // touch has to count as a drag until it ends, even after returning.
  engine.GetInput().Release(0, onRow);
  Frame();
  EXPECT_TRUE(log.empty());
  EXPECT_FLOAT_EQ(viewport->Offset(), 0);

  // Half the threshold is too short for a drag, so this touch still clicks. The log was empty
  // before, so it must hold just this one entry.
  Tap(onRow, onRow + Vec2{0, viewport->dragThreshold / 2});
  EXPECT_EQ(log, (Log{"Row 1"}));
}

TEST_F(ScrollRectTest, RowsOutsideTheViewportTakeNoTouchesUntilScrolledIntoIt) {
  GameObject& hidden = rows[5]->Object();
  const Vec2 below = CenterOf(hidden);
  ASSERT_LT(below.y, Viewport().y) << "row 5 starts below the viewport";
  Tap(below);
  EXPECT_TRUE(log.empty()) << "clipped away, the row is not touched";

  // Five row steps are 600, under the limit of 780, so row 5 goes from 600 below the viewport's
  // top to exactly at it. Its centre is looked up again for the tap because it has moved.
  Drag(Viewport().Center(), 5 * (kRowHeight + kSpacing));
  Tap(CenterOf(hidden));

  EXPECT_EQ(log, (Log{"Row 5"}));
}

TEST_F(ScrollRectTest, EverythingInsideTheViewportAndNothingElseIsClippedToIt) {
  UiLayout layout;
  layout.Build(engine.GetWorld(), ScreenSize());
  int clipped = 0;
  for (const UiElement& element : layout.Elements()) {
    // The canvas has no parent and the viewport's parent is the canvas, so these two go to the
    // other branch and must carry no clip.
    if (element.object->Parent() && element.object->Parent() != &canvas) {
      ASSERT_TRUE(element.clip.has_value()) << element.object->Name();
      EXPECT_EQ(*element.clip, Viewport()) << element.object->Name();
      ++clipped;
    } else {
      EXPECT_FALSE(element.clip.has_value()) << element.object->Name() << " is not inside it";
    }
  }
  // The count of 11 keeps the loop from passing when the layout leaves out the content or a row.
  EXPECT_EQ(clipped, kRows + 1) << "the content and its rows";
}

// The same list with a fade over each edge of the viewport.
class ScrollRectFadeTest : public ScrollRectTest {
 protected:
  ScrollRectFadeTest() {
    viewport->fadeAbove = &AddElement(viewport->Object(), "Fade Above", {0, 40});
    viewport->fadeBelow = &AddElement(viewport->Object(), "Fade Below", {0, 40});
    Frame();
  }
  bool AboveShows() { return viewport->fadeAbove->ActiveSelf(); }
  bool BelowShows() { return viewport->fadeBelow->ActiveSelf(); }
};

struct FadeCase {
  std::string name;
  float dy;
  bool above;
  bool below;
};

class ScrollRectFadeDragTest : public ScrollRectFadeTest,
                               public ::testing::WithParamInterface<FadeCase> {};

TEST_P(ScrollRectFadeDragTest, AFadeShowsOverAnEdgeThatHasMoreOfTheListBeyondIt) {
  Drag(Viewport().Center(), GetParam().dy);
  EXPECT_EQ(AboveShows(), GetParam().above);
  EXPECT_EQ(BelowShows(), GetParam().below);
}

// The offsets reached are 0, 250 and 780. The fade above needs an offset over 0, the one below an
// offset under 780.
INSTANTIATE_TEST_SUITE_P(Drags, ScrollRectFadeDragTest,
                         ::testing::Values(FadeCase{"AtTheTop", 0, false, true},
                                           FadeCase{"InTheMiddle", 250, true, true},
                                           FadeCase{"AtTheBottom", 5000, true, false}),
                         CaseName());

TEST_F(ScrollRectFadeTest, AListThatFitsItsViewportOnceRowsAreHiddenShowsNoFade) {
  // Three rows and two gaps take 340, less than the 400 in view. The scroll limit must then be 0,
  // not -60.
  for (int row = 3; row < kRows; ++row) rows[row]->Object().SetActive(false);
  Frame();
  Frame();
  EXPECT_FALSE(AboveShows());
  EXPECT_FALSE(BelowShows());
  EXPECT_FLOAT_EQ(viewport->MostOffset(ScreenSize()), 0);
}

}  // namespace
}  // namespace meteors::testing
