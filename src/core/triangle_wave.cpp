/*
 * Computes a repeating linear rise and fall.
 */
#include "core/triangle_wave.h"

#include <cmath>

namespace meteors {

float TriangleWave(float t) {
  const float phase = std::fmod(t, 2.0f);
  // For t = 3.5 the phase is 1.5, giving 0.5.
  return phase <= 1.0f ? phase : 2.0f - phase;
}

}  // namespace meteors
