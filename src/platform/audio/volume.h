#pragma once

#include <algorithm>

namespace meteors {

// A volume factor in [0, 1]; anything that is not a number counts as silence.
inline float ClampVolume(float volume) { return volume >= 0 ? std::min(volume, 1.0f) : 0; }

}  // namespace meteors
