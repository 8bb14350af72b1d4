#include "platform/math/random.h"

namespace meteors {

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
  for (auto& word : state_) word = SplitMix(seed);
}

// xoshiro256**: fast, small state, good statistical quality.
std::uint64_t Random::Next() {
  const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

float Random::Value01() { return UnitFromDraw(static_cast<std::uint32_t>(Next() >> 40)); }

float Random::UnitFromDraw(std::uint32_t draw) {
  constexpr std::uint32_t kLargestDraw = (1u << 24) - 1;
  return static_cast<float>(static_cast<double>(draw & kLargestDraw) / kLargestDraw);
}

float Random::Interpolate(float min, float max, float unit) {
  // The top end by name: max - min can round in double when the ends differ widely in
  // size, and min + (max - min) would then miss max.
  if (unit >= 1) return max;
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

float Random::Range(float min, float max) { return Interpolate(min, max, Value01()); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

}  // namespace meteors
