#pragma once

namespace meteors {

// Rises from 0 to 1 and falls back to 0 with period 2: for t >= 0, (t mod 2) while that
// is at most 1, else 2 - (t mod 2). Blinking and glowing follow it.
float TriangleWave(float t);

}  // namespace meteors
