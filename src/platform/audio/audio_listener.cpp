/*
 * Holds one process-wide volume, clamped before it is stored, so the device and later readers of
 * Volume() get the same value.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_device.h"
#include "platform/audio/volume.h"

namespace meteors {

namespace {
float listenerVolume = 1;
}  // namespace

float AudioListener::Volume() { return listenerVolume; }

void AudioListener::SetVolume(float volume, AudioDevice* device) {
  listenerVolume = ClampVolume(volume);
  if (device) device->SetMasterVolume(listenerVolume);
}

}  // namespace meteors
