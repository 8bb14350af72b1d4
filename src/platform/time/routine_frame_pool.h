#pragma once

#include <cstddef>

namespace meteors {

// Recycles coroutine frames by size class, so routines started again and again during
// play reuse memory instead of allocating.
class RoutineFramePool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* frame, std::size_t size);
};

}  // namespace meteors
