/*
 * Plays a clip on the audio device, if there is one, and records each play for later queries.
 */
#include "platform/audio/sound_player.h"

#include "platform/audio/audio_device.h"
#include "platform/audio/volume.h"
#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<SoundPlayer> registration;
}  // namespace

void SoundPlayer::PlayOneShot(const SoundClip* clip, float volume) {
  ++playCount_;
  lastClipName_ = clip->Name();
  lastVolume_ = ClampVolume(volume);
  // Checked after the bookkeeping, so an unset clip still counts as a play, with an empty name.
  if (clip->Empty()) return;
  if (AudioDevice* device = GetAudioDevice()) device->Play(*clip, lastVolume_);
}

}  // namespace meteors
