#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/input/input_source.h"
#include "platform/input/touch.h"

namespace meteors {

class Screen;

// The touches and keys of the current frame. The platform reports what happens (a finger
// pressed, moved, lifted; the back key) whenever it happens; once the frame's clock has
// moved, before its starts and handlers, those reports become the frame's list, which
// then holds for the whole frame: every physics step of the frame sees the same list.
//
// Decisions kept here:
//  - Each finger shows exactly one phase per frame, and no phase is lost: a finger that
//    is pressed and lifted within one frame shows Began in that frame and Ended in the
//    next; one that moves and lifts within a frame shows Moved, then Ended. Moves within
//    one frame merge into one Moved at the latest position. A finger that is down and did
//    nothing shows Stationary. After its Ended or Canceled frame it is gone.
//  - The list is in the order the fingers touched down (the one down longest first).
//  - Game code sees every touch, those that begin on a UI button included, except the
//    ones the UI claims (through the claim function, asked once when a touch begins): a
//    touch that begins on a panel or backdrop of the UI belongs to the UI until it ends,
//    game code's Touches() leaves it out and AllTouches() has it. With no claim function
//    every touch reaches game code.
//  - Game code goes first: it reads the frame's touches in the physics steps, and the UI
//    handles them after the steps. A touch that game code acts on (a finger that grabs a
//    meteor) is taken (Take) and stays taken until it ends: the UI presses and clicks
//    nothing with it, so one touch never does two things. A frame that runs no physics
//    step while time runs is held (see HoldFrame), so every Began is seen by a step before
//    the UI sees it; at time scale 0 there are no steps, nothing is taken and the UI has
//    every touch.
//  - BackKeyDown() is true in the one frame after the key went down, at any time scale.
//  - The engine may hold a frame (HoldFrame): nothing shows in it and nothing is lost.
class Input {
 public:
  using Claim = std::function<bool(Vec2 position)>;

  explicit Input(const Screen& screen);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // What game code sees: the frame's touches, without those the UI claimed.
  const std::vector<Touch>& Touches() const { return gameTouches_; }
  std::size_t TouchCount() const { return gameTouches_.size(); }
  const Touch& GetTouch(std::size_t index) const { return gameTouches_.at(index); }
  // Every touch of the frame, for the UI.
  const std::vector<Touch>& AllTouches() const { return touches_; }
  bool BackKeyDown() const { return backDown_; }
  // Marks the touch of `fingerId` as game code's until it ends: the UI leaves it alone.
  // Ignored for a finger the input does not know.
  void Take(int fingerId);
  bool IsTaken(int fingerId) const;
  // The frame's back key for whoever comes first, before game code: true once, and from
  // then on this frame shows no back key.
  bool TakeBackKey() { return std::exchange(backDown_, false); }

  // Reports from the platform, in screen pixels with y up. A report that does not fit
  // the finger's state (pressing a finger that is down, moving one that is up) is ignored.
  void Press(int fingerId, Vec2 position);
  void Move(int fingerId, Vec2 position);
  void Release(int fingerId, Vec2 position);
  void Cancel(int fingerId);
  void CancelAll();
  void PressBack();
  bool IsDown(int fingerId) const;

  // SDL and input scripts give points with y downwards from the top edge.
  Vec2 FromTopDown(Vec2 point) const;

  void AddSource(std::unique_ptr<InputSource> source);
  void SetClaim(Claim claim) { claim_ = std::move(claim); }

  // Builds the frame's list; the engine calls it before the frame's starts and handlers.
  void BeginFrame(double unscaledTime);
  // A frame that shows nothing: its reports, the back key's included, wait for the next
  // frame that begins.
  void HoldFrame();

 private:
  struct Report {
    TouchPhase phase;
    Vec2 position;
  };
  struct Finger {
    int id = 0;
    Vec2 position;
    std::vector<Report> reports;  // not shown yet, oldest first
    bool down = false;            // after every report
    bool finished = false;        // has shown Ended or Canceled
    bool claimed = false;
    bool taken = false;
    TouchPhase shown = TouchPhase::Began;  // in the current frame
    std::uint64_t order = 0;
  };

  Finger* Find(int fingerId);
  const Finger* Find(int fingerId) const;
  static Vec2 LatestPosition(const Finger& finger);

  const Screen& screen_;
  std::vector<std::unique_ptr<InputSource>> sources_;
  std::vector<Finger> fingers_;
  // Lifted fingers, kept with their memory for the next touch-down.
  std::vector<Finger> spareFingers_;
  std::vector<Touch> touches_;
  std::vector<Touch> gameTouches_;
  Claim claim_;
  std::uint64_t nextOrder_ = 0;
  bool backPressed_ = false;
  bool backDown_ = false;
};

}  // namespace meteors
