/*
 * Keeps freed coroutine frames in one linked list per size class and hands them out again, last
 * freed first. The promise's operator new and delete route routine frames here. The lists are
 * shared and take no lock.
 */
#include "platform/time/routine_frame_pool.h"

#include <array>
#include <new>

#include "platform/time/routine.h"

namespace meteors {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are recycled

// Written into the freed block itself, so the lists need no memory of their own.
struct FreeFrame {
  FreeFrame* next;
};

std::array<FreeFrame*, kClasses>& FreeLists() {
  static std::array<FreeFrame*, kClasses> lists{};
  return lists;
}

// Rounds up: 100 bytes give class 2, a block of 128. Class 31, up to 1984 bytes, is the last one
// recycled.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClasses) return ::operator new(size);
  FreeFrame*& head = FreeLists()[sizeClass];
  if (head) {
    FreeFrame* frame = head;
    head = frame->next;
    return frame;
  }
  // Takes the full class size, because a later frame of this class may be larger than this one.
  const std::size_t classBytes = sizeClass * kGranule;
  return ::operator new(classBytes);
}

// `size` must equal the one given to Allocate, or the block lands in the wrong list.
void RoutineFramePool::Free(void* frame, std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClasses) {
    ::operator delete(frame);
    return;
  }
  auto* node = static_cast<FreeFrame*>(frame);
  node->next = FreeLists()[sizeClass];
  FreeLists()[sizeClass] = node;
}

void* Routine::promise_type::operator new(std::size_t size) {
  return RoutineFramePool::Allocate(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) {
  RoutineFramePool::Free(frame, size);
}

}  // namespace meteors
