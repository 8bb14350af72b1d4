#pragma once

#include <vector>

#include "platform/input/touch.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_layout.h"

namespace meteors {

class Button;
class GameObject;
class Screen;
class ScrollRect;
class Slider;
class World;

// Touches on the UI: which element a touch lands on, presses, drags and clicks.
//
// Decisions kept here:
//  - A touch belongs to the UI when it begins on a touch target: a button (interactable
//    or not), an interactable slider, or an image with raycastTarget. The topmost target
//    under the touch (the last drawn) takes it; what lies underneath never sees it. The
//    UI claims such a touch from the input, so game code (meteor touching and throwing)
//    does not see it, from its beginning to its end. A touch that begins anywhere else
//    belongs to the game, even if it later moves over a button.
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

  // Asked by the input once, when a touch begins at that screen point (y up): true when
  // the UI takes the touch.
  bool Claim(Vec2 position);
  // The frame's touches, all of them; the engine calls it once per frame.
  void HandleTouches(const std::vector<Touch>& touches);

  // The topmost touch target at a screen point, or nullptr.
  GameObject* TargetAt(Vec2 position);

 private:
  struct Controls {
    Ref<Button> button;
    Ref<Slider> slider;
    Ref<ScrollRect> scroll;
  };
  struct ClaimedPoint {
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

  Controls ControlsAt(Vec2 position);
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
  // Touches claimed since the last HandleTouches; a touch's position identifies it, since
  // two touches beginning at one point land on the same target anyway.
  std::vector<ClaimedPoint> claimed_;
  std::vector<Hold> holds_;
};

}  // namespace meteors
