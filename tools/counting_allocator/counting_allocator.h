#pragma once

namespace meteors {

// A program that links this replaces the global allocator with one that counts every
// allocation (the memory itself comes from malloc as usual). Only allocation tests and
// benchmarks link it, so the sanitizers keep their own allocator checks everywhere else.
class CountingAllocator {
 public:
  // Allocations since the program started; differences measure a stretch of work.
  static long Allocations();
};

}  // namespace meteors
