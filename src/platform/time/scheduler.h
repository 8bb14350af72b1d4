#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/lifetime.h"
#include "platform/time/routine.h"

namespace meteors {

// Runs what is due at a moment of game time: resumed routines and delayed calls (the scene's
// delayed calls of operations and delayed destruction among them), in order of due time, first in
// first out on ties. An entry of N seconds is due once N seconds of game time have passed since it
// was made (elapsed >= N, with ten microseconds of slack for float delays); a negative N counts as
// 0. Entries added while a pass runs wait for the next pass (a per-frame guard), so a zero-second
// wait inside a routine cannot loop within one frame. Frame waits resume in the next frame's pass,
// after the timed entries, in the order they began, whatever the time scale. The engine runs the
// pass once a frame, after the frame handlers.
class Scheduler {
 public:
  explicit Scheduler(const class Clock& clock);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // What a delayed entry does once due: `call(target, detail)`.
  using Call = void (*)(void* target, const void* detail);

  // Runs the routine's first segment now and keeps it, in its owner's ring of routines,
  // until it ends.
  void Start(RoutineLink& owner, Routine routine);
  void WaitSeconds(Routine::Handle handle, double seconds);
  void WaitFrame(Routine::Handle handle);
  // Calls `call(target, detail)` after `seconds`, unless the lifetime `alive` has ended by
  // then.
  void CallLater(LifetimeTable::Id alive, Call call, void* target, const void* detail,
                 double seconds);

  // Ends every routine of the owner's ring (the owner left the hierarchy or was destroyed).
  void EndRoutines(RoutineLink& owner);
  // Everything whose time has come by the clock's game time, then the frame waits that
  // began in an earlier frame.
  void RunDue();
  // Drops every pending entry and routine (the engine is shutting down).
  void Clear();

  std::size_t PendingCount() const { return timed_.size() + frameWaits_.size(); }

 private:
  struct Entry {
    double due;  // game time, or for frame waits the frame the wait began in
    std::uint64_t sequence;
    LifetimeTable::Id alive;  // the routine's, or the call's
    void* pointer;            // the coroutine address, or the call's target
    const void* detail;
    Call call;  // none: the routine resumes
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
  };

  void Push(Entry entry);
  void Resume(Routine::Handle handle);
  void Finish(Routine::Handle handle);
  void Run(const Entry& entry);

  std::vector<Entry> timed_;  // a min-heap on (due, sequence)
  std::vector<Entry> deferred_;
  std::vector<Entry> frameWaits_;
  std::vector<Entry> frameWaitsRunning_;
  const Clock& clock_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace meteors
