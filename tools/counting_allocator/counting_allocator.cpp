/*
 * Replaces the global new and delete operators so that allocations can be counted. Every form of
 * new ends in one of the two CountedAllocation overloads, which raise a shared atomic counter and
 * take memory from the C library. Every form of delete ends in Release and leaves the counter
 * alone, so it holds a running total, not the number of live blocks.
 */
#include "counting_allocator/counting_allocator.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Initialized at compile time, so it is ready even for allocations made by other files' static
// initializers.
std::atomic<long> allocations{0};

void* CountedAllocation(std::size_t size) noexcept {
  // Relaxed order is enough, because no other data is published through the counter. Attempts that
  // then fail are counted too.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc may return null for zero bytes, which the callers would take for exhausted memory, so
  // one byte is requested.
  return std::malloc(size == 0 ? 1 : size);
}

// Types aligned past what malloc promises (cache-line aligned records) come through here.
void* CountedAllocation(std::size_t size, std::align_val_t alignment) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // Rounding up, for example: 100 bytes at alignment 64 give (100 + 63) / 64 * 64 = 128, and 0
  // bytes count as 1 and give 64.
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  return std::aligned_alloc(align, (std::max<std::size_t>(size, 1) + align - 1) / align * align);
}

// Out of line, so that the compiler does not pair an inlined free with a new it sees.
[[gnu::noinline]] void Release(void* memory) noexcept { std::free(memory); }

}  // namespace

// The total covers the whole process, so a difference also includes what other threads allocated
// meanwhile.
long meteors::CountingAllocator::Allocations() {
  return allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
  if (void* memory = CountedAllocation(size)) return memory;
  throw std::bad_alloc();
}
// Forwards to the single-object form, which counts, so an array adds one and not two.
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms hand a null result to the caller instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAllocation(size);
}
// Deleting null is fine, since free ignores it.
void operator delete(void* memory) noexcept { Release(memory); }
void operator delete[](void* memory) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { Release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { Release(memory); }

void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* memory = CountedAllocation(size, alignment)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return operator new(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return CountedAllocation(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return CountedAllocation(size, alignment);
}
// free also releases aligned_alloc memory, so the alignment is not needed here.
void operator delete(void* memory, std::align_val_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { Release(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  Release(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  Release(memory);
}
