#pragma once

#include "platform/audio/sound_clip.h"

namespace meteors {

class AudioDevice;

// The music loop the game wants heard, one at a time. It is kept whether or not an audio
// device is open, and a device opened later starts it. Asking again for the loop asked for
// last only sets its volume: it plays on from where it is, without a restart. Another loop
// comes in once the last has faded out.
class Music {
 public:
  // Loops `clip` at `volume` (clamped into [0, 1]) times the listener volume on `device`
  // (a component's, nullptr when its world has none); an empty clip lets the music fade
  // out into silence.
  static void Play(const SoundClip& clip, float volume, AudioDevice* device);
  // The loop asked for last; empty when none was.
  static const SoundClip& Clip();
  static float Volume();
};

}  // namespace meteors
