#pragma once

#include <cstdint>

namespace meteors {

// The game's one source of randomness, seedable so that a run repeats exactly.
// Float ranges are closed (both ends reachable); integer ranges exclude the top.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1);

  void Seed(std::uint64_t seed);

  // Uniform in [min, max]; with min > max the result lies in [max, min].
  float Range(float min, float max);
  // Uniform in [min, max); returns min when max <= min.
  int Range(int min, int max);
  // Uniform in [0, 1], both ends reachable.
  float Value01();

  // The closed mapping behind Value01: a 24-bit draw over 2^24 - 1 steps, so the draws 0
  // and 2^24 - 1 give exactly 0 and 1.
  static float UnitFromDraw(std::uint32_t draw);
  // min + (max - min) * unit, exactly min at 0 and exactly max at 1.
  static float Interpolate(float min, float max, float unit);

 private:
  std::uint64_t Next();
  std::uint64_t state_[4];
};

}  // namespace meteors
