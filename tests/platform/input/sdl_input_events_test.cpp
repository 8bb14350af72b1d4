/*
 * Checks how SDL events become finger and back key reports. Each test builds events by hand, gives
 * them to Handle together with the engine's Input, and runs a frame to see the resulting touches.
 * Mouse positions arrive in window points and touch screen positions as fractions of the window;
 * both must end as screen pixels with y up. SDL can also make mouse events out of touches and
 * touches out of mouse events, and the tests check that such doubles do not count as further
 * fingers.
 */
#include "platform/input/sdl_input_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input.h"
#include "platform/runtime/engine.h"
#include "support/case_name.h"

namespace meteors {
namespace {

// The event is cleared first, so fields not set here are zero. A which of SDL_TOUCH_MOUSEID marks
// a mouse event that SDL made from a touch; the default 0 stands for a real mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// x and y are fractions from 0 to 1, as SDL gives them for touches, not pixels. A touch of
// SDL_MOUSE_TOUCHID marks a finger that SDL made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = touch;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// SDL sets repeat to a value other than 0 when the key is being held down rather than newly
// pressed.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.repeat = repeat;
  return event;
}

class SdlInputEventsTest : public ::testing::Test {
 protected:
  // The first pair is the size in pixels and the second the pixels per window point, so mouse
  // positions need no scaling unless a test sets other metrics.
  SdlInputEventsTest() { events.SetWindowMetrics({540, 960}, {1, 1}); }
  // Returns the engine's own list: a reference kept from one call shows the new state after the
  // next, so a test that needs both has to copy.
  const std::vector<Touch>& Frame() {
    engine.RunFrame(Clock::kPhysicsStep);  // one step: the frame shows its touches
    return engine.GetInput().Touches();
  }

  Engine engine;
  SdlInputEvents events;
};

TEST_F(SdlInputEventsTest, TheLeftMouseButtonIsFingerZeroWithYUp) {
  // A window of 270 x 480 points on a screen of twice the density.
  events.SetWindowMetrics({540, 960}, {2, 2});
  events.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 30), engine.GetInput());
  ASSERT_EQ(Frame().size(), 1u);
  EXPECT_EQ(engine.GetInput().Touches()[0].fingerId, SdlInputEvents::kMouseFinger);
  // At two pixels a point, 10, 30 becomes 20, 60, and counted from the bottom 60 is 900.
  EXPECT_EQ(engine.GetInput().Touches()[0].position, (Vec2{20, 960 - 60}));

  // The cleared which of 0 makes this a real mouse's motion; 40, 50 becomes 80, 100 and then 80,
  // 860.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 40;
  motion.motion.y = 50;
  events.Handle(motion, engine.GetInput());
  ASSERT_EQ(Frame().size(), 1u);
  EXPECT_EQ(engine.GetInput().Touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(engine.GetInput().Touches()[0].position, (Vec2{80, 860}));

  events.Handle(MouseButton(SDL_MOUSEBUTTONUP, 40, 50), engine.GetInput());
  ASSERT_EQ(Frame().size(), 1u);
  EXPECT_EQ(engine.GetInput().Touches()[0].phase, TouchPhase::Ended);
}

TEST_F(SdlInputEventsTest, OtherButtonsAndMouseEventsMadeFromTouchesAreNotFingers) {
  events.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT), engine.GetInput());
  events.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), engine.GetInput());
  EXPECT_TRUE(Frame().empty());
}

// SDL_Event is a union, so the mark has to go into the member that belongs to the event's type.
SDL_Event MouseMade(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEWHEEL) {
    event.wheel.which = SDL_TOUCH_MOUSEID;
  } else {
    event.motion.which = SDL_TOUCH_MOUSEID;
  }
  return event;
}

// A finger on a touch screen or the mouse's button, with what SDL makes of it for the other
// kind of device, pressed and then released: one touch all the same.
struct OneTouchCase {
  const char* name;
  std::vector<SDL_Event> press;
  std::vector<SDL_Event> release;
  int fingerId;
};

// Takes WithParamInterface rather than TestWithParam because the fixture is already a Test, and a
// second Test base would be ambiguous.
class SdlMadeUpEventsTest : public SdlInputEventsTest,
                            public ::testing::WithParamInterface<OneTouchCase> {};

TEST_P(SdlMadeUpEventsTest, GiveOneTouch) {
  for (const SDL_Event& event : GetParam().press) events.Handle(event, engine.GetInput());
  // Copied, since the list changes when the next frame runs.
  const std::vector<Touch> pressed = Frame();
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_EQ(pressed[0].fingerId, GetParam().fingerId);
  EXPECT_EQ(pressed[0].phase, TouchPhase::Began);
  for (const SDL_Event& event : GetParam().release) events.Handle(event, engine.GetInput());
  const std::vector<Touch> released = Frame();
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(Frame().empty());
}

// The doubles point at the same place as the real event: half of 540 x 960 is 270, 480. The
// expected id tells which of the two was kept: 1 for the real finger, kMouseFinger for the real
// mouse button. Both events of a pair come before the frame, so a double that got through would
// make two touches.
INSTANTIATE_TEST_SUITE_P(
    Devices, SdlMadeUpEventsTest,
    ::testing::Values(OneTouchCase{"FingerWithTheMouseEventsMadeOfIt",
                                   {Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
                                    MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID),
                                    MouseMade(SDL_MOUSEMOTION), MouseMade(SDL_MOUSEWHEEL)},
                                   {Finger(SDL_FINGERUP, 5, 0.5f, 0.5f),
                                    MouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID)},
                                   1},
                      OneTouchCase{"MouseButtonWithTheTouchMadeOfIt",
                                   {MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480),
                                    Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
                                   {MouseButton(SDL_MOUSEBUTTONUP, 270, 480),
                                    Finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
                                   SdlInputEvents::kMouseFinger}),
    CaseName());

TEST_F(SdlInputEventsTest, TouchScreenFingersGetTheLowestFreeIdsFromOne) {
  Input& input = engine.GetInput();
  // SDL's own ids, such as 1001, are replaced by small ones. The position is 0.5 * 540 = 270 and,
  // from the bottom, 960 - 0.25 * 960 = 720.
  events.Handle(Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.25f), input);
  events.Handle(Finger(SDL_FINGERDOWN, 1002, 0.1f, 0.1f), input);
  const auto& touches = Frame();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].fingerId, 1);
  EXPECT_EQ(touches[0].position, (Vec2{270, 720}));
  EXPECT_EQ(touches[1].fingerId, 2);

  // Frees id 1, while id 2 stays with the finger that is still down. The next finger, 1003,
  // therefore gets 1 and not 3.
  events.Handle(Finger(SDL_FINGERUP, 1001, 0.5f, 0.25f), input);
  Frame();
  events.Handle(Finger(SDL_FINGERDOWN, 1003, 0.2f, 0.2f), input);
  Frame();
  const auto& later = Frame();
  ASSERT_EQ(later.size(), 2u);
  // The list keeps the order of touching down, so the older finger with id 2 comes before the new
  // one with id 1.
  EXPECT_EQ(later[0].fingerId, 2);
  EXPECT_EQ(later[1].fingerId, 1);
}

TEST_F(SdlInputEventsTest, EscapeAndThePhoneBackButtonAreTheBackKeyButRepeatsAreNot) {
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    events.Handle(Key(key), engine.GetInput());
    Frame();
    EXPECT_TRUE(engine.GetInput().BackKeyDown()) << key;
    // The key was down for the frame before; a repeat counted as a press would show it down again.
    events.Handle(Key(key, 1), engine.GetInput());
    Frame();
    EXPECT_FALSE(engine.GetInput().BackKeyDown()) << key;
  }
  events.Handle(Key(SDLK_SPACE), engine.GetInput());
  Frame();
  EXPECT_FALSE(engine.GetInput().BackKeyDown());
}

TEST_F(SdlInputEventsTest, LosingFocusCancelsEveryFingerThatIsDown) {
  // One finger from the mouse and one from the touch screen, to show that both kinds are canceled
  // without a release event.
  events.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), engine.GetInput());
  events.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), engine.GetInput());
  Frame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  events.Handle(focus, engine.GetInput());
  const auto& touches = Frame();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].phase, TouchPhase::Canceled);
  EXPECT_EQ(touches[1].phase, TouchPhase::Canceled);
  EXPECT_TRUE(Frame().empty());
}

}  // namespace
}  // namespace meteors
