#pragma once

#include "core/persistent_singleton.h"

namespace meteors {

class SoundClip;

// The run's sound switch. Its scene object carries the shared SoundPlayer through which
// meteors, stars and power-ups play their one-shot sounds.
//
// The switch is not saved: every run starts with the sound on.
class AudioManager : public PersistentSingleton<AudioManager> {
 public:
  bool IsAudioOff() const { return isAudioOff; }
  // Applies at once to every sound of the game, music and effects alike. The buttons
  // toggle it by writing the negation of what they read.
  void SetIsAudioOff(bool value);
  // Plays `clip` once at full volume on the shared player; without one (a bare test world)
  // nothing sounds.
  void PlayOneShot(const SoundClip& clip) const;

 private:
  void ToggleAudio();

  bool isAudioOff = false;
};

}  // namespace meteors
