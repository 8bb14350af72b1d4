#pragma once

#include <string>

#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"

namespace meteors {

// Plays sound clips once each, overlapping, at a volume factor times the listener
// volume, in real time (the time scale does not touch them), on its world's audio device.
// In a world without one, or with one that is not open, the plays are silent. Every play
// is counted either way, so runs without sound can still tell what was played.
class SoundPlayer : public Component {
 public:
  // `volume` is clamped into [0, 1]. A clip that data never set plays nothing.
  void PlayOneShot(const SoundClip* clip, float volume);

  int PlayCount() const { return playCount_; }
  // The name of the clip played last ("" before the first play).
  const std::string& LastClipName() const { return lastClipName_; }
  // The clamped volume of the last play.
  float LastVolume() const { return lastVolume_; }

 private:
  int playCount_ = 0;
  std::string lastClipName_;
  float lastVolume_ = 0;
};

}  // namespace meteors
