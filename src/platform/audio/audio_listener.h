#pragma once

namespace meteors {

class AudioDevice;

// The global listener volume, from 0 (silent) to 1 (full), applied at once to every
// sound, those already playing included. Every run starts at 1; the value is kept
// whether or not an audio device is open, and a device opened later starts at it.
class AudioListener {
 public:
  static float Volume();
  // Values outside [0, 1] are clamped into it. `device` (a component's, nullptr when its
  // world has none) hears the new volume at once.
  static void SetVolume(float volume, AudioDevice* device);
};

}  // namespace meteors
