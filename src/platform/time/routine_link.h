#pragma once

namespace meteors {

// A place in the ring of routines an object owns. The links live in the coroutine frames,
// so owning a routine takes no memory of its own; a lone link is a ring of one.
struct RoutineLink {
  RoutineLink() = default;
  RoutineLink(const RoutineLink&) = delete;
  RoutineLink& operator=(const RoutineLink&) = delete;

  bool Alone() const { return next == this; }
  void InsertBefore(RoutineLink& place) {
    previous = place.previous;
    next = &place;
    place.previous->next = this;
    place.previous = this;
  }
  void Unlink() {
    previous->next = next;
    next->previous = previous;
    previous = next = this;
  }

  RoutineLink* previous = this;
  RoutineLink* next = this;
};

}  // namespace meteors
