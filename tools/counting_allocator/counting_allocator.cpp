/*
 * Replaces the global new and delete operators so that each request adds one to a shared atomic
 * counter before malloc serves it. The delete forms all end in free, which must stay the partner
 * of malloc here.
 */
#include "counting_allocator/counting_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

void* CountedAllocation(std::size_t size) noexcept {
  // Relaxed order is enough because the counter guards no other data. Counting comes first, so a
  // failed request counts too.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which operator new would report as out of memory; one byte avoids
  // that.
  return std::malloc(size == 0 ? 1 : size);
}

// Out of line, so that the compiler does not pair an inlined free with a new it sees.
[[gnu::noinline]] void Release(void* memory) noexcept { std::free(memory); }

}  // namespace

long meteors::CountingAllocator::Allocations() {
  return allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
  if (void* memory = CountedAllocation(size)) return memory;
  throw std::bad_alloc();
}
// Forwards to the single form, so an array counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAllocation(size);
}
void operator delete(void* memory) noexcept { Release(memory); }
void operator delete[](void* memory) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { Release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { Release(memory); }
