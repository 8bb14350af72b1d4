/*
 * Queues the platform's reports per finger and turns them into one list of touches per frame.
 * Press, Move, Release and Cancel work on a finger's pending reports and its `down` flag;
 * BeginFrame then shows the oldest report of each finger, so the lists a frame shows do not change
 * while later reports arrive. A finger whose end was shown goes to the spare list, where Press
 * finds report storage to reuse.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/render/screen.h"

namespace meteors {

Input::Input(const Screen& screen) : screen_(screen) {}

Input::~Input() = default;

Input::Finger* Input::Find(int fingerId) {
  auto found = std::ranges::find(fingers_, fingerId, &Finger::id);
  return found == fingers_.end() ? nullptr : &*found;
}

const Input::Finger* Input::Find(int fingerId) const {
  auto found = std::ranges::find(fingers_, fingerId, &Finger::id);
  return found == fingers_.end() ? nullptr : &*found;
}

Vec2 Input::LatestPosition(const Finger& finger) {
  return finger.reports.empty() ? finger.position : finger.reports.back().position;
}

bool Input::IsDown(int fingerId) const {
  const Finger* finger = Find(fingerId);
  return finger && finger->down;
}

void Input::Take(int fingerId) {
  if (Finger* finger = Find(fingerId)) finger->taken = true;
}

bool Input::IsTaken(int fingerId) const {
  const Finger* finger = Find(fingerId);
  return finger && finger->taken;
}

// A finger lifted but not yet shown as lifted is still in the list, so a new press queues behind
// its old reports: press, lift, press between two frames shows Began, Ended, Began over three
// frames.
void Input::Press(int fingerId, Vec2 position) {
  Finger* finger = Find(fingerId);
  if (!finger) {
    if (spareFingers_.empty()) {
      finger = &fingers_.emplace_back();
    } else {
      // Only the vector's capacity is carried over: a finger is spared with no reports left, and
      // its other fields must start from their defaults.
      std::vector<Report> reports = std::move(spareFingers_.back().reports);
      spareFingers_.pop_back();
      finger = &fingers_.emplace_back();
      finger->reports = std::move(reports);
    }
    finger->id = fingerId;
    finger->position = position;
  } else if (finger->down) {
    return;
  }
  finger->reports.push_back({TouchPhase::Began, position});
  finger->down = true;
}

void Input::Move(int fingerId, Vec2 position) {
  Finger* finger = Find(fingerId);
  if (!finger || !finger->down || LatestPosition(*finger) == position) return;
  // Only a trailing Moved is overwritten, so Began keeps its own position: pressed at x 10, then
  // moved to 12 and 15, the finger shows Began at 10, then Moved at 15.
  if (!finger->reports.empty() && finger->reports.back().phase == TouchPhase::Moved) {
    finger->reports.back().position = position;
  } else {
    finger->reports.push_back({TouchPhase::Moved, position});
  }
}

void Input::Release(int fingerId, Vec2 position) {
  Finger* finger = Find(fingerId);
  if (!finger || !finger->down) return;
  finger->reports.push_back({TouchPhase::Ended, position});
  finger->down = false;
}

void Input::Cancel(int fingerId) {
  Finger* finger = Find(fingerId);
  if (!finger || !finger->down) return;
  finger->reports.push_back({TouchPhase::Canceled, LatestPosition(*finger)});
  finger->down = false;
}

void Input::CancelAll() {
  for (Finger& finger : fingers_) Cancel(finger.id);
}

void Input::PressBack() { backPressed_ = true; }

Vec2 Input::FromTopDown(Vec2 point) const {
  return {point.x, static_cast<float>(screen_.PixelHeight()) - point.y};
}

void Input::AddSource(std::unique_ptr<InputSource> source) {
  sources_.push_back(std::move(source));
}

void Input::HoldFrame() {
  backDown_ = false;
  touches_.clear();
  gameTouches_.clear();
}

void Input::BeginFrame(double unscaledTime) {
  // Sources come first so that what they report can show in this same frame.
  for (const auto& source : sources_) source->Feed(*this, unscaledTime);

  backDown_ = backPressed_;
  backPressed_ = false;

  for (auto it = fingers_.begin(); it != fingers_.end();) {
    // Erased one frame after its end was shown, so Take and IsTaken still find the finger during
    // that last frame.
    if (it->finished && it->reports.empty()) {
      spareFingers_.push_back(std::move(*it));
      it = fingers_.erase(it);
    } else {
      ++it;
    }
  }
  for (Finger& finger : fingers_) {
    // A finger with nothing to report is down and still.
    finger.shown = TouchPhase::Stationary;
    if (!finger.reports.empty()) {
      finger.shown = finger.reports.front().phase;
      finger.position = finger.reports.front().position;
      finger.reports.erase(finger.reports.begin());
    }
    if (finger.shown == TouchPhase::Began) {
      finger.order = nextOrder_++;
      finger.claimed = claim_ && claim_(finger.position);
      // A finger pressed again before it was erased keeps its record, so the mark of the old touch
      // has to go.
      finger.taken = false;
    }
    finger.finished = finger.shown == TouchPhase::Ended || finger.shown == TouchPhase::Canceled;
  }
  // Stable by touch-down order; in place, so a frame with fingers down allocates nothing.
  for (std::size_t i = 1; i < fingers_.size(); ++i) {
    for (std::size_t j = i; j > 0 && fingers_[j - 1].order > fingers_[j].order; --j) {
      std::swap(fingers_[j - 1], fingers_[j]);
    }
  }

  touches_.clear();
  gameTouches_.clear();
  for (const Finger& finger : fingers_) {
    const Touch touch{finger.id, finger.position, finger.shown};
    touches_.push_back(touch);
    if (!finger.claimed) gameTouches_.push_back(touch);
  }
}

}  // namespace meteors
