/*
 * Mutes the game through the listener's volume and plays one-shot clips through the SoundPlayer on
 * its own object.
 */
#include "progress/audio_manager.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/sound_player.h"
#include "platform/data/type_builder.h"

namespace meteors {

namespace {

const TypeRegistration<AudioManager> registration;

constexpr float kSilent = 0;
constexpr float kFullVolume = 1;

}  // namespace

void AudioManager::SetIsAudioOff(bool value) {
  isAudioOff = value;
  // ToggleAudio applies the flag and does not flip it, so the flag must be written first.
  ToggleAudio();
}

void AudioManager::PlayOneShot(const SoundClip& clip) const {
  if (auto* player = GetComponent<SoundPlayer>()) player->PlayOneShot(&clip, kFullVolume);
}

void AudioManager::ToggleAudio() {
  AudioListener::SetVolume(isAudioOff ? kSilent : kFullVolume, GetAudioDevice());
}

}  // namespace meteors
