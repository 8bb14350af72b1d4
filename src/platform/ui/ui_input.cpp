/*
 * Turns touches into presses, clicks, slider values and scroll drags. TouchDown runs first, when a
 * touch begins, and records what lies under it as a landing. HandleTouches later turns that
 * landing into a hold for the finger, and the hold carries the controls through the touch's moves
 * until it ends, is canceled or is taken by game code. Landings live only until the end of the
 * next HandleTouches, while holds last across frames.
 */
#include "platform/ui/ui_input.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"

namespace meteors {

namespace {

bool IsInteractiveSlider(const Slider* slider) {
  return slider && slider->interactable && slider->Enabled();
}

bool IsTouchTarget(const GameObject& object) {
  // Any button counts, pressable or not, so a button that cannot be pressed still keeps the touch
  // from what lies under it.
  if (object.GetComponent<Button>()) return true;
  if (IsInteractiveSlider(object.GetComponent<Slider>())) return true;
  const Image* image = object.GetComponent<Image>();
  return image && image->Enabled() && image->raycastTarget;
}

}  // namespace

UiInput::UiInput(const World& world, const Screen& screen) : world_(world), screen_(screen) {}

UiInput::~UiInput() = default;

Vec2 UiInput::ScreenSize() const {
  return {static_cast<float>(screen_.PixelWidth()), static_cast<float>(screen_.PixelHeight())};
}

GameObject* UiInput::TargetAt(Vec2 position) {
  // The layout is rebuilt on each call, so the answer follows objects that moved or changed since
  // the last one. Elements are in drawing order, hence the walk from the back.
  layout_.Build(world_, ScreenSize());
  const std::vector<UiElement>& elements = layout_.Elements();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (it->Covers(position) && IsTouchTarget(*it->object)) return it->object;
  }
  return nullptr;
}

UiInput::Controls UiInput::ControlsAt(Vec2 position) { return ControlsOf(TargetAt(position)); }

UiInput::Controls UiInput::ControlsOf(GameObject* target) {
  Controls controls;
  for (GameObject* o = target; o; o = o->Parent()) {
    if (Button* button = o->GetComponent<Button>()) {
      controls.button = button;
      break;
    }
    if (Slider* slider = o->GetComponent<Slider>(); IsInteractiveSlider(slider)) {
      controls.slider = slider;
      break;
    }
  }
  // A second walk from the target itself, since the first stops at the nearest control: a button
  // inside a scroll view yields both, and the touch can still become a drag.
  for (GameObject* o = target; o; o = o->Parent()) {
    if (ScrollRect* scroll = o->GetComponent<ScrollRect>(); scroll && scroll->Enabled()) {
      controls.scroll = scroll;
      break;
    }
  }
  return controls;
}

bool UiInput::TouchDown(Vec2 position) {
  GameObject* target = TargetAt(position);
  if (!target) return false;
  landings_.push_back({position, ControlsOf(target)});
  // Reads the elements that TargetAt built just above, so it has to come after that call.
  return HidesTheScene(position);
}

// Looks through all elements under the point, not just the topmost, so a panel behind a button is
// enough. A button's icon does not count, as its controls lead to the button.
bool UiInput::HidesTheScene(Vec2 position) const {
  for (const UiElement& element : layout_.Elements()) {
    if (element.Covers(position) && IsTouchTarget(*element.object) &&
        !ControlsOf(element.object).button) {
      return true;
    }
  }
  return false;
}

void UiInput::HandleTouches(const Input& input) {
  for (const Touch& touch : input.AllTouches()) {
    if (input.IsTaken(touch.fingerId)) {
      // Dropping the hold means the touch's later phases find none, so it cannot click even if it
      // ends over its button.
      LetGo(touch.fingerId);
      continue;
    }
    if (touch.phase == TouchPhase::Began) {
      Begin(touch);
      continue;
    }
    auto hold = std::ranges::find(holds_, touch.fingerId, &Hold::fingerId);
    if (hold == holds_.end()) continue;
    if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
      Follow(*hold, touch);
      continue;
    }
    // The hold goes before any click handler runs: a handler may end anything.
    Hold ended = *hold;
    holds_.erase(hold);
    End(ended, touch);
  }
  // Landings of taken touches were not consumed by Begin; left here, they could match a later
  // touch at the same point.
  landings_.clear();
}

void UiInput::LetGo(int fingerId) {
  auto hold = std::ranges::find(holds_, fingerId, &Hold::fingerId);
  if (hold == holds_.end()) return;
  if (Button* button = hold->controls.button.Get()) button->pressed_ = false;
  holds_.erase(hold);
}

void UiInput::Begin(const Touch& touch) {
  // Compared exactly, so the touch must still have the position that was given to TouchDown.
  auto landing = std::ranges::find(landings_, touch.position, &Landing::position);
  if (landing == landings_.end()) return;
  Hold& hold =
      holds_.emplace_back(Hold{touch.fingerId, landing->controls, touch.position, touch.position});
  // Each touch uses up one landing, so two that begin at one point in the same frame each find
  // their own.
  landings_.erase(landing);
  if (Button* button = hold.controls.button.Get()) button->pressed_ = button->IsPressable();
  if (Slider* slider = hold.controls.slider.Get()) Drag(*slider, touch.position);
}

void UiInput::Follow(Hold& hold, const Touch& touch) {
  // Scroll goes first: when it starts a drag it empties the hold's button and slider, and the
  // steps below then do nothing.
  Scroll(hold, touch.position);
  if (Button* button = hold.controls.button.Get()) {
    // Tested anew on each move, so sliding off the button releases it and sliding back presses it
    // again.
    button->pressed_ = button->IsPressable() && ControlsAt(touch.position).button == button;
  }
  if (Slider* slider = hold.controls.slider.Get()) Drag(*slider, touch.position);
}

void UiInput::End(Hold& hold, const Touch& touch) {
  // The last movement may itself pass the threshold; the button is then gone from the hold and no
  // click follows.
  if (touch.phase == TouchPhase::Ended) Scroll(hold, touch.position);
  Button* button = hold.controls.button.Get();
  if (!button) return;
  button->pressed_ = false;
  if (touch.phase == TouchPhase::Ended && button->IsPressable() &&
      ControlsAt(touch.position).button == button) {
    // Comes last, after the pressed state is reset, because the handler may change or remove
    // anything.
    button->Click();
  }
}

void UiInput::Scroll(Hold& hold, Vec2 position) {
  ScrollRect* scroll = hold.controls.scroll.Get();
  if (!scroll) return;
  if (!hold.dragging) {
    const Vec2 moved = position - hold.start;
    // Each axis is tested alone: with a threshold of 10, a move of (8, 8) is no drag yet, while
    // (11, 0) starts one, although only the vertical part scrolls.
    if (std::abs(moved.x) <= scroll->dragThreshold && std::abs(moved.y) <= scroll->dragThreshold) {
      return;
    }
    hold.dragging = true;
    if (Button* button = hold.controls.button.Get()) button->pressed_ = false;
    hold.controls.button = {};
    hold.controls.slider = {};
  }
  // Until the drag starts, last stays at the starting point, so the first step includes the
  // distance spent on the threshold: from y 100 to 112 it scrolls by 12.
  scroll->DragBy(position.y - hold.last.y, ScreenSize());
  hold.last = position;
}

void UiInput::Drag(Slider& slider, Vec2 position) {
  // Checked again here because the slider may stop being interactable while it is held.
  if (!slider.interactable) return;
  const std::optional<UiRect> rect = UiLayout::ScreenRect(slider.Object(), ScreenSize());
  // The finger's place along the width as a fraction: x 150 on a slider from 100 with width 200
  // gives 0.25. A finger beyond the ends gives a value below 0 or above 1. A zero width is
  // skipped, as it would divide by zero.
  if (rect && rect->width > 0) slider.SetValue((position.x - rect->x) / rect->width);
}

}  // namespace meteors
