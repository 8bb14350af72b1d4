#include "platform/audio/sound_player.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const ComponentRegistration<SoundPlayer> registration("SoundPlayer");
}  // namespace

void SoundPlayer::PlayOneShot(const SoundClip* clip, float volume) {
  ++playCount_;
  lastClipName_ = clip->Name();
  lastVolume_ = volume;
}

}  // namespace meteors
