/*
 * Stores each request before passing it on, because AudioDevice's constructor reads Clip() and
 * Volume() back to catch up with calls made without a device.
 */
#include "platform/audio/music.h"

#include "platform/audio/audio_device.h"
#include "platform/audio/volume.h"

namespace meteors {

namespace {
SoundClip wanted;
float wantedVolume = 1;
}  // namespace

void Music::Play(const SoundClip& clip, float volume, AudioDevice* device) {
  wanted = clip;
  wantedVolume = ClampVolume(volume);
  if (device) device->PlayMusic(wanted, wantedVolume);
}

const SoundClip& Music::Clip() { return wanted; }

float Music::Volume() { return wantedVolume; }

}  // namespace meteors
