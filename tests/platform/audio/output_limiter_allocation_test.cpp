/*
 * Runs 200 buffers of scattered samples through a stereo limiter and checks that the allocation
 * count stands still.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "counting_allocator/counting_allocator.h"
#include "platform/audio/output_limiter.h"

namespace meteors {
namespace {

TEST(OutputLimiterAllocationTest, LimitingOnTheAudioThreadAllocatesNothing) {
  OutputLimiter limiter(2, 44100, {.gain = 4, .ceiling = 0.9f, .releaseSeconds = 0.1f});
  std::vector<std::int16_t> buffer(2 * 1024);
  // Read after the limiter and the buffer are made, as those may allocate.
  const long before = CountingAllocator::Allocations();
  for (int call = 0; call < 200; ++call) {
    for (std::size_t i = 0; i < buffer.size(); ++i) {
      // `i` makes the sum unsigned, so the subtraction can wrap; the cast brings it back into
      // range. With `i` and `call` at 0 it gives -32768.
      buffer[i] = static_cast<std::int16_t>((i * 7919 + call * 104729) % 65536 - 32768);
    }
    limiter.Process(buffer);
  }
  EXPECT_EQ(CountingAllocator::Allocations() - before, 0);
}

}  // namespace
}  // namespace meteors
