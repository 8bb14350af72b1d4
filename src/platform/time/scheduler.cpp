#include "platform/time/scheduler.h"

#include <algorithm>

#include "platform/runtime/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/operation.h"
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

void Scheduler::Start(GameObject& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  // An object out of the hierarchy cannot own routines: the routine never runs.
  if (!owner.ActiveInHierarchy()) {
    handle.destroy();
    return;
  }
  handle.promise().owner = &owner;
  handle.promise().InsertBefore(owner.routines_);
  Resume(handle);
}

void Scheduler::WaitSeconds(Routine::Handle handle, double seconds) {
  Push({clock_.GameTime() + NotNegative(seconds), 0, Kind::Resume, handle.promise().LifetimeId(),
        handle.address(), nullptr});
}

void Scheduler::WaitFrame(Routine::Handle handle) {
  frameWaits_.push_back({static_cast<double>(clock_.FrameCount()), nextSequence_++, Kind::Resume,
                         handle.promise().LifetimeId(), handle.address(), nullptr});
}

void Scheduler::CallLater(Component& target, const Operation& operation, double seconds) {
  Push({clock_.GameTime() + NotNegative(seconds), 0, Kind::Call, target.LifetimeId(), &target,
        &operation});
}

void Scheduler::DestroyLater(GameObject& object, double seconds) {
  Push({clock_.GameTime() + NotNegative(seconds), 0, Kind::Destroy, object.LifetimeId(), &object,
        nullptr});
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

void Scheduler::EndRoutinesOf(GameObject& object) {
  while (!object.routines_.Alone()) {
    auto& newest = static_cast<Routine::promise_type&>(*object.routines_.previous);
    newest.Unlink();
    auto handle = Routine::Handle::from_promise(newest);
    handle.promise().owner = nullptr;
    // A routine cannot destroy its own frame while it runs: it ends when it yields.
    if (handle.promise().running) {
      handle.promise().cancelled = true;
    } else {
      handle.destroy();
    }
  }
}

void Scheduler::Run(const Entry& entry) {
  if (!LifetimeTable::IsLive(entry.target)) return;
  switch (entry.kind) {
    case Kind::Resume:
      Resume(Routine::Handle::from_address(entry.pointer));
      break;
    case Kind::Call:
      entry.operation->Call(*static_cast<Component*>(entry.pointer));
      break;
    case Kind::Destroy:
      Engine::Current().GetWorld().Destroy(*static_cast<GameObject*>(entry.pointer));
      break;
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
      if (entry.kind == Kind::Resume && LifetimeTable::IsLive(entry.target)) {
        Finish(Routine::Handle::from_address(entry.pointer));
      }
    }
    entries->clear();
  }
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
  Engine::Current().GetScheduler().WaitSeconds(handle, seconds);
}

void WaitForFrame::await_suspend(Routine::Handle handle) const {
  Engine::Current().GetScheduler().WaitFrame(handle);
}

}  // namespace meteors
