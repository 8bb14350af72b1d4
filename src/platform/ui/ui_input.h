#pragma once

#include <vector>

#include "platform/input/touch.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_layout.h"

namespace meteors {

class Button;
class GameObject;
class Input;
class Screen;
class ScrollRect;
class Slider;
class World;

// Touches on the UI: which element a touch lands on, presses, drags and clicks.
//
// Decisions kept here:
//  - A touch is the UI's when it begins on a touch target: a button (interactable or
//    not), an interactable slider, or an image with raycastTarget. The topmost target
//    under the touch (the last drawn) takes it; what lies underneath in the UI never sees
//    it. A touch that begins anywhere else is not the UI's, even if it later moves over a
//    button.
//  - Game code sees the touches that begin on buttons lying over the scene, and goes
//    first: a touch that game code took (Input::Take, a finger that grabbed a meteor under
//    the pause button) presses and clicks nothing. When anything but a button lies under
//    the touch (a panel, a backdrop, a slider; under the button too), the UI claims the
//    touch from the input, and game code does not see it from its beginning to its end.
//  - The control that reacts is the nearest button or slider on the target's object or
//    above it (a button's icon or label passes its touches to the button).
//  - A click: a touch that began on a pressable button ends with the same button as the
//    topmost target under it. A canceled touch clicks nothing. A button that stops being
//    pressable while held does not fire.
//  - A touch that begins inside a scroll view (see ScrollRect) and moves farther than its
//    drag threshold becomes a drag of that view: the button it began on lets go and does
//    not fire, and the content follows the finger until the touch ends.
//  - Presses and clicks are handled once per frame, after the physics steps and before
//    the frame handlers, on unscaled input: they work at time scale 0, and what a click
//    changes is seen by that frame's handlers.
class UiInput {
 public:
  UiInput(const World& world, const Screen& screen);
  ~UiInput();
  UiInput(const UiInput&) = delete;
  UiInput& operator=(const UiInput&) = delete;

  // Asked by the input once, when a touch begins at that screen point (y up): notes what
  // the touch lands on, and returns true when the UI claims it from game code.
  bool TouchDown(Vec2 position);
  // The frame's touches, all of them, after game code took its own; the engine calls it
  // once per frame.
  void HandleTouches(const Input& input);

  // The topmost touch target at a screen point, or nullptr.
  GameObject* TargetAt(Vec2 position);

 private:
  struct Controls {
    Ref<Button> button;
    Ref<Slider> slider;
    Ref<ScrollRect> scroll;
  };
  struct Landing {
    Vec2 position;
    Controls controls;
  };
  struct Hold {
    int fingerId = 0;
    Controls controls;
    Vec2 start;
    Vec2 last;
    bool dragging = false;
  };

  // The button or slider that reacts to a touch on `target`, and the scroll view round it.
  static Controls ControlsOf(GameObject* target);
  Controls ControlsAt(Vec2 position);
  // Whether anything but a button lies under the point (with the layout built).
  bool HidesTheScene(Vec2 position) const;
  void LetGo(int fingerId);
  void Begin(const Touch& touch);
  void Follow(Hold& hold, const Touch& touch);
  void End(Hold& hold, const Touch& touch);
  void Drag(Slider& slider, Vec2 position);
  // Turns the hold into a drag of its scroll view once it has moved far enough.
  void Scroll(Hold& hold, Vec2 position);
  Vec2 ScreenSize() const;

  const World& world_;
  const Screen& screen_;
  UiLayout layout_;
  // Touches that began on a target since the last HandleTouches; a touch's position
  // identifies it, since two touches beginning at one point land on the same target anyway.
  std::vector<Landing> landings_;
  std::vector<Hold> holds_;
};

}  // namespace meteors
