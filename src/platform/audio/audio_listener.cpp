/*
 * Keeps one process-wide volume, clamped before it is stored, and passes a new value on to the
 * current audio device, if any.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_device.h"
#include "platform/audio/volume.h"

namespace meteors {

namespace {
float listenerVolume = 1;
}  // namespace

float AudioListener::Volume() { return listenerVolume; }

void AudioListener::SetVolume(float volume) {
  listenerVolume = ClampVolume(volume);
  if (AudioDevice* device = AudioDevice::Current()) device->SetMasterVolume(listenerVolume);
}

}  // namespace meteors
