#pragma once

#include "core/persistent_singleton.h"

namespace meteors {

// The run's sound switch. Its scene object carries the shared SoundPlayer through which
// meteors, stars and power-ups play their one-shot sounds.
class AudioManager : public PersistentSingleton<AudioManager> {};

}  // namespace meteors
