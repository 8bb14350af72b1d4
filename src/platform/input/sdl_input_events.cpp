/*
 * Translates SDL's mouse, touch, key and focus events into calls on an Input. Handle first drops
 * the made-up events, then converts positions to pixels with y up and swaps SDL's finger ids for
 * small numbers. A number stays with its SDL finger until the finger lifts or the window loses
 * focus. Positions depend on the metrics last given to SetWindowMetrics; until then both scales
 * are 1.
 */
#include "platform/input/sdl_input_events.h"

#include <SDL.h>

#include "platform/input/input.h"

namespace meteors {

namespace {

// SDL makes mouse events of touches (SDL_HINT_TOUCH_MOUSE_EVENTS, on by default) and, when
// asked to, touches of the mouse (SDL_HINT_MOUSE_TOUCH_EVENTS): the originals are the input.
bool IsMadeUp(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEMOTION:
      return event.motion.which == SDL_TOUCH_MOUSEID;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return event.tfinger.touchId == SDL_MOUSE_TOUCHID;
    default:
      return false;
  }
}

}  // namespace

void SdlInputEvents::SetWindowMetrics(Vec2 pixelSize, Vec2 pixelsPerPoint) {
  pixelSize_ = pixelSize;
  pixelsPerPoint_ = pixelsPerPoint;
}

int SdlInputEvents::FingerFor(std::int64_t sdlFinger) {
  if (auto found = fingers_.find(sdlFinger); found != fingers_.end()) return found->second;
  int id = kMouseFinger + 1;
  // The map is ordered by SDL id, not by number, so one pass can step onto a number it has already
  // gone by. With 2 and then 1 in the map, the first pass ends at 2, the second at 3, and the
  // third finds 3 free.
  for (bool taken = true; taken;) {
    taken = false;
    for (const auto& [sdl, used] : fingers_) {
      if (used == id) {
        taken = true;
        ++id;
      }
    }
  }
  fingers_.emplace(sdlFinger, id);
  return id;
}

bool SdlInputEvents::Handle(const SDL_Event& event, Input& input) {
  auto mousePoint = [&](int x, int y) {
    return input.FromTopDown({x * pixelsPerPoint_.x, y * pixelsPerPoint_.y});
  };
  // A finger at 0.5 across a window 1080 pixels wide is at x 540.
  auto fingerPoint = [&](const SDL_TouchFingerEvent& finger) {
    return input.FromTopDown({finger.x * pixelSize_.x, finger.y * pixelSize_.y});
  };
  if (IsMadeUp(event)) return false;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input.Press(kMouseFinger, mousePoint(event.button.x, event.button.y));
      } else {
        input.Release(kMouseFinger, mousePoint(event.button.x, event.button.y));
      }
      return true;
    case SDL_MOUSEMOTION:
      // Motion with the button up is reported too; Input ignores it because the finger is not
      // down.
      input.Move(kMouseFinger, mousePoint(event.motion.x, event.motion.y));
      return true;
    case SDL_FINGERDOWN:
      input.Press(FingerFor(event.tfinger.fingerId), fingerPoint(event.tfinger));
      return true;
    case SDL_FINGERMOTION:
      input.Move(FingerFor(event.tfinger.fingerId), fingerPoint(event.tfinger));
      return true;
    case SDL_FINGERUP:
      input.Release(FingerFor(event.tfinger.fingerId), fingerPoint(event.tfinger));
      // Erased after the release, which still needs the finger's number.
      fingers_.erase(event.tfinger.fingerId);
      return true;
    case SDL_KEYDOWN:
      // A held key repeats; only its first event may count as a back press.
      if (event.key.repeat) return true;
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
        input.PressBack();
      }
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      input.CancelAll();
      fingers_.clear();
      return true;
    default:
      return false;
  }
}

}  // namespace meteors
