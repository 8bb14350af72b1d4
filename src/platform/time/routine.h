#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>

#include "platform/base/lifetime.h"
#include "platform/time/routine_link.h"

namespace meteors {

class Scheduler;

// A timed routine: a coroutine that waits in seconds of game time or in frames.
//
//   Routine MeteorsManager::SpawnMeteors() {
//     for (;;) { ...; co_await WaitForSeconds(meteorSpawnInterval); }
//   }
//   StartRoutine(SpawnMeteors());
//
// A routine belongs to the scene object of the component that started it: it survives
// disabling of the component and ends for good when the object leaves the hierarchy
// (deactivated itself or through an ancestor) or is destroyed. It always resumes on the
// main thread, between frames. A routine that is never started does nothing.
class Routine {
 public:
  struct promise_type : Tracked, RoutineLink {
    // The scheduler that runs it, which its waits go to.
    Scheduler* scheduler = nullptr;
    bool running = false;
    bool cancelled = false;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    // Frames come from a free list so that steady play allocates nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to whoever runs it.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// co_await WaitForSeconds(s): resumes once `s` seconds of game time have passed since
// the wait began (elapsed >= s). Game time stands still at time scale 0. A wait of 0
// resumes in the routine pass of the current frame, or of the next one when it begins
// inside that pass.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// co_await WaitForFrame(): resumes in the next frame's routine pass, whatever the time scale.
struct WaitForFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

}  // namespace meteors
