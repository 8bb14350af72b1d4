/*
 * Rounds by looking at the fraction above the floor; the decimal forms scale up, round and scale
 * back.
 */
#include "platform/math/rounding.h"

#include <cmath>

namespace meteors {

double RoundToEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction > 0.5) return floor + 1;
  if (fraction < 0.5) return floor;
  // Exactly half: -1.5 has the floor -2, which is even, so it gives -2.
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

float RoundToInteger(float value) { return static_cast<float>(RoundToEven(value)); }

float RoundToTenths(float value) {
  return static_cast<float>(RoundToEven(static_cast<double>(value) * 10.0) / 10.0);
}

float RoundToHundredths(float value) {
  return static_cast<float>(RoundToEven(static_cast<double>(value) * 100.0) / 100.0);
}

}  // namespace meteors
