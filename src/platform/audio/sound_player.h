#pragma once

#include <string>

#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"

namespace meteors {

// Plays sound clips once each, overlapping, unaffected by the time scale. For now it
// keeps count of what it was asked to play; the audio device comes behind the same call.
class SoundPlayer : public Component {
 public:
  void PlayOneShot(const SoundClip* clip, float volume);

  int PlayCount() const { return playCount_; }
  // The name of the clip played last ("" before the first play).
  const std::string& LastClipName() const { return lastClipName_; }
  float LastVolume() const { return lastVolume_; }

 private:
  int playCount_ = 0;
  std::string lastClipName_;
  float lastVolume_ = 0;
};

}  // namespace meteors
