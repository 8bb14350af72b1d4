/*
 * Plays touches into the engine and checks which button, panel or slider receives them, when a
 * click fires, and whether game code sees the touch as well. A test queues Press, Move, Release or
 * Cancel on the input and then calls Frame, since the UI reacts only as a frame runs; Tap does a
 * whole press and release. Buttons made by Logging write their name to a shared log, so one
 * comparison shows both what fired and in which order. The parameterized landing tests vary what
 * lies under the middle of the screen and check how many touches game code is shown.
 */
#include "platform/ui/ui_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "click_probe.h"
#include "platform/input/input.h"
#include "platform/ui/slider.h"
#include "support/case_name.h"
#include "ui_world.h"

namespace meteors::testing {
namespace {

using Log = std::vector<std::string>;

class UiInputTest : public UiWorld {
 protected:
  // The canvas is a reference and must be bound in the initializer list; the base class is
  // complete by then, so its AddCanvas can be called. The static pointer is set in the body, once
  // log exists.
  UiInputTest() : canvas(AddCanvas()) { ClickProbe::log = &log; }
  ~UiInputTest() override { ClickProbe::log = nullptr; }

  // A button that logs "<name> clicked" when it fires.
  Button& Logging(GameObject& parent, const std::string& name, Vec2 size, Vec2 position = {}) {
    Button& button = AddButton(parent, name, size, position);
    // The name is captured by value because the handler runs long after the caller's string may be
    // gone.
    button.AddClickHandler([this, name] { log.push_back(name + " clicked"); });
    return button;
  }

  GameObject& canvas;
  Log log;
};

TEST_F(UiInputTest, TheTopmostTargetTakesTheTouch) {
  Button& under = Logging(canvas, "Under", {200, 100});
  Button& over = Logging(canvas, "Over", {200, 100});
  Tap(over.Object());
  EXPECT_EQ(log, (Log{"Over clicked"}));

  // Index 0 makes Over the first sibling, so Under is now later in the order and lies on top.
  over.Object().SetSiblingIndex(0);
  Tap(under.Object());
  EXPECT_EQ(log, (Log{"Over clicked", "Under clicked"}));

  GameObject& front = AddCanvas("Front");
  front.GetComponent<Canvas>()->sortingOrder = 1;
  Logging(front, "Front", {200, 100});
  // Front has order 1 against 0 here, so its button wins although it belongs to a different canvas
  // than the one tapped.
  canvas.GetComponent<Canvas>()->sortingOrder = 0;
  Tap(under.Object());
  EXPECT_EQ(log.back(), "Front clicked") << "a higher sorting order is drawn and touched on top";
}

TEST_F(UiInputTest, AClickNeedsPressAndReleaseOnTheSameButton) {
  Button& left = Logging(canvas, "Left", {100, 100}, {-150, 0});
  Button& right = Logging(canvas, "Right", {100, 100}, {150, 0});
  const Vec2 onLeft = CenterOf(left.Object());
  const Vec2 onRight = CenterOf(right.Object());
  // A point in the bottom left corner, clear of both buttons.
  const Vec2 nowhere{5, 5};
  struct Case {
    Vec2 press, release;
    Log clicks;
  };
  // In the first case the finger moves 20 along each axis, which stays inside a button reaching 50
  // from its centre, so the click still counts. The others begin or end outside the button and
  // must log nothing.
  const Case cases[] = {
      {onLeft, onLeft + Vec2{20, -20}, {"Left clicked"}},
      {onLeft, onRight, {}},
      {onLeft, nowhere, {}},
      {nowhere, onLeft, {}},
  };
  for (const Case& c : cases) {
    log.clear();
    Tap(c.press, c.release);
    EXPECT_EQ(log, c.clicks) << "press (" << c.press.x << ", " << c.press.y << ") release ("
                             << c.release.x << ", " << c.release.y << ")";
  }
}

TEST_F(UiInputTest, ACanceledTouchClicksNothing) {
  Button& button = Logging(canvas, "Button", {100, 100});
  engine.GetInput().Press(0, CenterOf(button.Object()));
  Frame();
  // Cancel ends the touch over the button just as a release would, so only the kind of ending can
  // keep the click from firing.
  engine.GetInput().Cancel(0);
  Frame();
  EXPECT_TRUE(log.empty());
}

TEST_F(UiInputTest, ButtonsThatCannotBePressedDoNotFireButStillTakeTheTouch) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*block)(Button&);
  };
  const Case cases[] = {
      {"not interactable", [](Button& b) { b.interactable = false; }},
      {"component disabled", [](Button& b) { b.SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    log.clear();
    // Under has the same size and place as Blocked and would log if the touch fell through, so an
    // empty log proves both that Blocked did not fire and that it kept the touch.
    Button& under = Logging(canvas, "Under", {200, 100});
    Button& blocked = Logging(canvas, "Blocked", {200, 100});
    c.block(blocked);
    Tap(blocked.Object());
    EXPECT_TRUE(log.empty()) << c.name;
    // Both buttons go before the next case, so that it starts with an empty canvas again.
    engine.GetWorld().Destroy(under.Object());
    engine.GetWorld().Destroy(blocked.Object());
  }
}

TEST_F(UiInputTest, HiddenButtonsAndButtonsUnderHiddenPanelsLetTouchesThrough) {
  Logging(canvas, "Under", {200, 100});
  GameObject& panel = AddElement(canvas, "Panel", {300, 300});
  Button& inside = Logging(panel, "Inside", {200, 100});
  Button& hidden = Logging(canvas, "Hidden", {200, 100});
  // One button is switched off itself and the other through its parent; both lie above Under at
  // the canvas centre, so either would take the tap if hidden objects still counted.
  hidden.Object().SetActive(false);
  panel.SetActive(false);
  Tap(inside.Object());
  EXPECT_EQ(log, (Log{"Under clicked"}));
}

TEST_F(UiInputTest, AButtonThatStopsBeingPressableWhileHeldDoesNotFire) {
  Button& button = Logging(canvas, "Button", {100, 100});
  engine.GetInput().Press(0, CenterOf(button.Object()));
  Frame();
  EXPECT_TRUE(button.IsPressed());
  // Changed between the press and the release, so the button has to check again at release and not
  // rely on its state when the press began.
  button.interactable = false;
  engine.GetInput().Release(0, CenterOf(button.Object()));
  Frame();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(button.IsPressed());
}

TEST_F(UiInputTest, PressedLookWhileHeldOverTheButton) {
  Button& button = Logging(canvas, "Button", {100, 100});
  const Vec2 center = CenterOf(button.Object());
  EXPECT_EQ(button.Tint(), button.normalColor);
  engine.GetInput().Press(0, center);
  Frame();
  EXPECT_EQ(button.Tint(), button.pressedColor);
  // The finger stays down while it leaves; the look follows where the finger is, yet the press is
  // kept, so coming back and releasing still clicks once.
  engine.GetInput().Move(0, {5, 5});
  Frame();
  EXPECT_EQ(button.Tint(), button.normalColor) << "dragged off the button";
  engine.GetInput().Move(0, center);
  Frame();
  EXPECT_EQ(button.Tint(), button.pressedColor);
  engine.GetInput().Release(0, center);
  Frame();
  EXPECT_EQ(button.Tint(), button.normalColor);
  EXPECT_EQ(log, (Log{"Button clicked"}));
  button.interactable = false;
  // No frame is run here: Tint works from the current state of the button, not from one stored by
  // the last frame.
  EXPECT_EQ(button.Tint(), button.disabledColor);
}

// What lies at the middle of the screen where a touch begins, and whether game code sees it.
enum class Under {
  Nothing,
  Button,
  ButtonThatCannotBePressed,
  LabelOfAButton,
  DecorationImage,
  Panel,
  ButtonOnAPanel,
  ButtonOverABackdropOfALowerCanvas
};

struct Landing {
  const char* name;
  Under under;
  // Whether Touches() lists the touch for game code; AllTouches() lists it in both cases.
  bool gameSees;
};

class UiInputLandingTest : public UiInputTest, public ::testing::WithParamInterface<Landing> {
 protected:
  // Elements are centred on the canvas, so a touch at half the screen size lands on them. The
  // cases differ in what else takes touches at that point: a button alone, pressable or not,
  // leaves the touch visible to game code, while an image that is a raycast target hides it, even
  // when a button lies above that image.
  void Build(Under under) {
    switch (under) {
      case Under::Nothing:
        break;
      case Under::Button:
        AddButton(canvas, "Pause", {100, 100});
        break;
      case Under::ButtonThatCannotBePressed:
        AddButton(canvas, "Pause", {100, 100}).interactable = false;
        break;
      case Under::LabelOfAButton:
        // The icon's image is a raycast target too, but as a child of the button it counts as part
        // of it and does not hide the touch.
        AddElement(AddButton(canvas, "Pause", {100, 100}).Object(), "Icon", {40, 40})
            .AddComponent<Image>();
        break;
      case Under::DecorationImage:
        AddElement(canvas, "Glow", {300, 300}).AddComponent<Image>()->raycastTarget = false;
        break;
      case Under::Panel:
        AddElement(canvas, "Panel", {300, 300}).AddComponent<Image>();
        break;
      case Under::ButtonOnAPanel: {
        GameObject& panel = AddElement(canvas, "Panel", {300, 300});
        panel.AddComponent<Image>();
        AddButton(panel, "Resume", {100, 100});
        break;
      }
      case Under::ButtonOverABackdropOfALowerCanvas: {
        // Covers the whole reference design on the lower canvas, so the search for something
        // blocking has to go on past the front canvas.
        AddElement(canvas, "Backdrop", {540, 960}).AddComponent<Image>();
        GameObject& front = AddCanvas("Front");
        front.GetComponent<Canvas>()->sortingOrder = 1;
        AddButton(front, "Close", {100, 100});
        break;
      }
    }
  }
};

TEST_P(UiInputLandingTest, GameCodeSeesTouchesThroughButtonsOverTheSceneOnly) {
  Build(GetParam().under);
  const std::size_t seen = GetParam().gameSees ? 1 : 0;
  engine.GetInput().Press(0, ScreenSize() * 0.5f);
  Frame();
  // A touch kept from game code is missing here but still counted among all touches.
  EXPECT_EQ(engine.GetInput().Touches().size(), seen);
  EXPECT_EQ(engine.GetInput().AllTouches().size(), 1u);

  // Moving off what it began on hands nothing over, up to the end.
  engine.GetInput().Move(0, {5, 5});
  Frame();
  EXPECT_EQ(engine.GetInput().Touches().size(), seen);
  engine.GetInput().Release(0, {5, 5});
  Frame();
  // A released touch is still listed in the frame that ends it, which is why the count has not
  // dropped to 0.
  EXPECT_EQ(engine.GetInput().Touches().size(), seen);
}

INSTANTIATE_TEST_SUITE_P(
    Landings, UiInputLandingTest,
    ::testing::Values(Landing{"Nothing", Under::Nothing, true},
                      Landing{"Button", Under::Button, true},
                      Landing{"ButtonThatCannotBePressed", Under::ButtonThatCannotBePressed, true},
                      Landing{"LabelOfAButton", Under::LabelOfAButton, true},
                      Landing{"DecorationImage", Under::DecorationImage, true},
                      Landing{"Panel", Under::Panel, false},
                      Landing{"ButtonOnAPanel", Under::ButtonOnAPanel, false},
                      Landing{"ButtonOverABackdropOfALowerCanvas",
                              Under::ButtonOverABackdropOfALowerCanvas, false}),
    CaseName());

// Takes every touch that begins in the left half of the screen, as a meteor under a
// button takes the finger that grabs it.
class TakesTheLeftHalf : public Component {
 public:
  void OnPhysicsStep() override {
    Input& input = GetInput();
    for (const Touch& touch : input.Touches()) {
      // Only the first frame of a touch is looked at, so a finger that slides in from the right
      // half is not taken. 270 is half of the 540 wide screen.
      if (touch.phase == TouchPhase::Began && touch.position.x < 270) input.Take(touch.fingerId);
    }
  }
};

TEST_F(UiInputTest, ATouchGameCodeTookPressesAndClicksNothing) {
  engine.GetWorld().CreateObject("Game").AddComponent<TakesTheLeftHalf>();
  Button& left = Logging(canvas, "Left", {100, 100}, {-150, 0});
  Button& right = Logging(canvas, "Right", {100, 100}, {150, 0});
  // With the offsets of -150 and 150 the fingers come down at x = 120 and x = 420, so only finger
  // 0 is in the half that is taken.
  engine.GetInput().Press(0, CenterOf(left.Object()));
  engine.GetInput().Press(1, CenterOf(right.Object()));
  Frame();
  EXPECT_FALSE(left.IsPressed());
  EXPECT_TRUE(right.IsPressed()) << "another finger is not taken with it";
  EXPECT_TRUE(engine.GetInput().IsTaken(0));
  engine.GetInput().Release(0, CenterOf(left.Object()));
  engine.GetInput().Release(1, CenterOf(right.Object()));
  Frame();
  EXPECT_EQ(log, (Log{"Right clicked"}));

  // The next touch of the same finger starts as nobody's.
  engine.GetInput().Press(0, CenterOf(right.Object()));
  Frame();
  EXPECT_FALSE(engine.GetInput().IsTaken(0));
  EXPECT_TRUE(right.IsPressed());
}

TEST_F(UiInputTest, AButtonLetsGoOfATouchGameCodeTakesWhileItIsHeld) {
  Button& button = Logging(canvas, "Button", {100, 100});
  engine.GetInput().Press(0, CenterOf(button.Object()));
  Frame();
  ASSERT_TRUE(button.IsPressed());
  // Taken after the button already holds the touch, so the button must drop the press in the next
  // frame and ignore the later release.
  engine.GetInput().Take(0);
  Frame();
  EXPECT_FALSE(button.IsPressed());
  engine.GetInput().Release(0, CenterOf(button.Object()));
  Frame();
  EXPECT_TRUE(log.empty());
}

TEST_F(UiInputTest, ImagesThatAreRaycastTargetsStopTouchesAndDecorationsDoNot) {
  Logging(canvas, "Behind", {100, 100});
  GameObject& panel = AddElement(canvas, "Panel", {300, 300});
  auto* backdrop = panel.AddComponent<Image>();
  Tap(CenterOf(panel));
  EXPECT_TRUE(log.empty());
  // The panel has no button, yet it is the target: that is how it keeps the touch from the button
  // behind.
  EXPECT_EQ(engine.GetUi().TargetAt(CenterOf(panel)), &panel);

  backdrop->raycastTarget = false;
  Tap(CenterOf(panel));
  EXPECT_EQ(log, (Log{"Behind clicked"}));
}

TEST_F(UiInputTest, ALabelOnAButtonPassesItsTouchToTheButton) {
  Button& button = Logging(canvas, "Button", {200, 100});
  GameObject& icon = AddElement(button.Object(), "Icon", {40, 40});
  icon.AddComponent<Image>();
  Tap(icon);
  EXPECT_EQ(log, (Log{"Button clicked"}));
}

TEST_F(UiInputTest, ClicksWorkAtTimeScaleZero) {
  Button& button = Logging(canvas, "Button", {100, 100});
  // The handler restarts the clock, as a resume button would; it could not if clicks waited for
  // scaled time to pass.
  button.AddClickHandler([this] { engine.GetClock().SetTimeScale(1); });
  engine.GetClock().SetTimeScale(0);
  Tap(button.Object());
  EXPECT_EQ(log, (Log{"Button clicked"}));
  EXPECT_EQ(engine.GetClock().TimeScale(), 1);
}

TEST_F(UiInputTest, DataBoundHandlersRunFirstThenRunTimeOnesInTheOrderAdded) {
  auto* probe = engine.GetWorld().CreateObject("Manager").AddComponent<ClickProbe>();
  probe->label = "M";
  Button& button = AddButton(canvas, "Button", {100, 100});
  button.AddClickHandler([this] { log.push_back("lambda"); });
  button.AddClickHandler(*probe, "Second");
  // Bound after the run-time handlers but expected first: calls in onClick run as a group ahead of
  // those from AddClickHandler, whatever the order of adding.
  button.onClick.AddCall(*probe, "First");
  // Placed 200 up and 200 right, so it does not cover the button, which reaches only 50 from the
  // centre.
  GameObject& panel = AddElement(canvas, "Panel", {10, 10}, {200, 200});
  button.onClick.AddCall(*probe, "ClosePanel", &panel);

  Tap(button.Object());
  EXPECT_EQ(log, (Log{"M.First", "M.ClosePanel(Panel)", "lambda", "M.Second"}));
  EXPECT_FALSE(panel.ActiveSelf());

  log.clear();
  button.RemoveRunTimeHandlers();
  // The onClick calls survive the removal, so the log again starts with them and ends with the
  // newly added one.
  button.AddClickHandler(*probe, "First");
  Tap(button.Object());
  EXPECT_EQ(log, (Log{"M.First", "M.ClosePanel(Panel)", "M.First"}));
  // An unknown operation name is refused when the handler is added, not when the button is
  // clicked.
  EXPECT_THROW(button.AddClickHandler(*probe, "Missing"), std::invalid_argument);
}

TEST_F(UiInputTest, AHandlerThatDestroysItsOwnMenuLetsTheOthersRunAndTheMenuIsGone) {
  GameObject& menu = AddElement(canvas, "Menu", {400, 400});
  Button& button = AddButton(menu, "Replay", {100, 100});
  // Worked out beforehand, since the button no longer exists when the second tap needs the point.
  const Vec2 center = CenterOf(button.Object());
  auto* probe = engine.GetWorld().CreateObject("Manager").AddComponent<ClickProbe>();
  probe->label = "M";
  // The next handler still uses the button, so destruction has to wait until the handlers have
  // run. That handler also clears the list being run, and "Second" must be called all the same.
  button.AddClickHandler([this, &menu] { engine.GetWorld().Destroy(menu); });
  button.AddClickHandler([this, &button] {
    button.RemoveRunTimeHandlers();
    log.push_back("after");
  });
  button.AddClickHandler(*probe, "Second");
  Ref<Button> handle = &button;

  Tap(center);
  EXPECT_EQ(log, (Log{"after", "M.Second"}));
  // The Ref turns false once its object is gone; the plain reference button must not be used from
  // here on.
  EXPECT_FALSE(handle);
  Tap(center);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(engine.GetUi().TargetAt(center), nullptr);
}

TEST_F(UiInputTest, ASliderShowsItsValueAndAnInteractableOneFollowsTheFinger) {
  GameObject& bar = AddElement(canvas, "Bar", {400, 40});
  GameObject& fill = AddElement(bar, "Fill", {0, 0});
  fill.GetComponent<RectTransform>()->FillParent();
  auto* slider = bar.AddComponent<Slider>();
  slider->fillRect = fill.GetComponent<RectTransform>();
  slider->SetValue(0.25f);
  const UiRect barRect = RectOf(bar);
  EXPECT_NEAR(RectOf(fill).width, barRect.width * 0.25f, 1e-3f);
  // Values above the range are clamped, so 1.5 becomes 1.
  slider->SetValue(1.5f);
  EXPECT_EQ(slider->Value(), 1);

  EXPECT_EQ(engine.GetUi().TargetAt(barRect.Center()), nullptr) << "a display takes no touch";
  slider->interactable = true;
  engine.GetInput().Press(0, {barRect.x + barRect.width * 0.5f, barRect.Center().y});
  Frame();
  EXPECT_NEAR(slider->Value(), 0.5f, 1e-4f);
  // The point is 100 above the bar: once the slider is held, only the horizontal position matters.
  engine.GetInput().Move(0, {barRect.x + barRect.width * 0.75f, barRect.Top() + 100});
  Frame();
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
  EXPECT_NEAR(RectOf(fill).width, barRect.width * 0.75f, 1e-3f);
}

}  // namespace
}  // namespace meteors::testing
