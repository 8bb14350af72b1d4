#include "platform/time/scheduler.h"

#include <algorithm>

#include "platform/time/clock.h"

namespace meteors {

namespace {
constexpr std::size_t kInitialCapacity = 512;
// Waits are written in float seconds (0.1f is a little over 0.1) and frames add up in
// double: ten microseconds of slack, far below a frame, lets six frames of 1/60 s end a
// wait of 0.1 s instead of seven.
constexpr double kDueTolerance = 1e-5;

// A negative delay would come due before entries already waiting: it counts as none.
double NotNegative(double seconds) { return seconds > 0 ? seconds : 0; }
}  // namespace

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {
  timed_.reserve(kInitialCapacity);
  frameWaits_.reserve(kInitialCapacity);
  frameWaitsRunning_.reserve(kInitialCapacity);
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Push(Entry entry) {
  entry.sequence = nextSequence_++;
  timed_.push_back(entry);
  std::push_heap(timed_.begin(), timed_.end(), Later{});
}

void Scheduler::Start(RoutineLink& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  handle.promise().scheduler = this;
  handle.promise().InsertBefore(owner);
  Resume(handle);
}

void Scheduler::WaitSeconds(Routine::Handle handle, double seconds) {
  Push({clock_.GameTime() + NotNegative(seconds), 0, handle.promise().LifetimeId(),
        handle.address(), nullptr, nullptr});
}

void Scheduler::WaitFrame(Routine::Handle handle) {
  frameWaits_.push_back({static_cast<double>(clock_.FrameCount()), nextSequence_++,
                         handle.promise().LifetimeId(), handle.address(), nullptr, nullptr});
}

void Scheduler::CallLater(LifetimeTable::Id alive, Call call, void* target, const void* detail,
                          double seconds) {
  Push({clock_.GameTime() + NotNegative(seconds), 0, alive, target, detail, call});
}

void Scheduler::Resume(Routine::Handle handle) {
  auto& promise = handle.promise();
  promise.running = true;
  handle.resume();
  promise.running = false;
  if (handle.done() || promise.cancelled) Finish(handle);
}

void Scheduler::Finish(Routine::Handle handle) {
  handle.promise().Unlink();
  handle.destroy();  // releases the lifetime slot: pending entries for it go stale
}

void Scheduler::EndRoutines(RoutineLink& owner) {
  while (!owner.Alone()) {
    auto& newest = static_cast<Routine::promise_type&>(*owner.previous);
    newest.Unlink();
    auto handle = Routine::Handle::from_promise(newest);
    // A routine cannot destroy its own frame while it runs: it ends when it yields.
    if (handle.promise().running) {
      handle.promise().cancelled = true;
    } else {
      handle.destroy();
    }
  }
}

void Scheduler::Run(const Entry& entry) {
  if (!LifetimeTable::IsLive(entry.alive)) return;
  if (entry.call) {
    entry.call(entry.pointer, entry.detail);
  } else {
    Resume(Routine::Handle::from_address(entry.pointer));
  }
}

void Scheduler::RunDue() {
  const double dueBy = clock_.GameTime() + kDueTolerance;
  const std::uint64_t guard = nextSequence_;
  while (!timed_.empty() && timed_.front().due <= dueBy) {
    std::pop_heap(timed_.begin(), timed_.end(), Later{});
    const Entry entry = timed_.back();
    timed_.pop_back();
    if (entry.sequence >= guard) {
      deferred_.push_back(entry);  // added by this pass: next pass
    } else {
      Run(entry);
    }
  }
  for (const Entry& entry : deferred_) {
    timed_.push_back(entry);
    std::push_heap(timed_.begin(), timed_.end(), Later{});
  }
  deferred_.clear();
  const auto frame = static_cast<double>(clock_.FrameCount());
  frameWaitsRunning_.swap(frameWaits_);
  for (const Entry& entry : frameWaitsRunning_) {
    if (entry.due < frame) {
      Run(entry);
    } else {
      frameWaits_.push_back(entry);
    }
  }
  frameWaitsRunning_.clear();
}

void Scheduler::Clear() {
  for (std::vector<Entry>* entries : {&timed_, &frameWaits_}) {
    for (const Entry& entry : *entries) {
      if (!entry.call && LifetimeTable::IsLive(entry.alive)) {
        Finish(Routine::Handle::from_address(entry.pointer));
      }
    }
    entries->clear();
  }
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
  handle.promise().scheduler->WaitSeconds(handle, seconds);
}

void WaitForFrame::await_suspend(Routine::Handle handle) const {
  handle.promise().scheduler->WaitFrame(handle);
}

}  // namespace meteors
