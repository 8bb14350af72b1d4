#include "platform/audio/audio_device.h"

#include <SDL.h>

#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/sound_clip.h"
#include "platform/audio/volume.h"
#include "platform/base/log.h"

namespace meteors {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms at 44.1 kHz: short enough for a touch to sound at once.
constexpr int kChunkSamples = 1024;

AudioDevice* current = nullptr;

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME));
}

}  // namespace

AudioDevice::AudioDevice(const MixerLibrary& mixer) : mixer_(mixer) {
  if (!mixer_.IsLoaded()) {
    Log::Info("sound is off: SDL_mixer cannot be loaded (" + mixer_.Error() + ")");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("sound is off: no audio device (") + SDL_GetError() + ")");
    return;
  }
  // Zero is SDL's definite "no output device" (-1 means it cannot tell). Opening anyway
  // would only add the audio library's own complaints on standard error.
  if (SDL_GetNumAudioDevices(0) == 0) {
    Log::Info("sound is off: no audio output device");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  if (mixer_.OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSamples) != 0) {
    Log::Info(std::string("sound is off: the audio device cannot be opened (") + SDL_GetError() +
              ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mixer_.AllocateChannels(kChannels);
  open_ = true;
  current = this;
  SetMasterVolume(AudioListener::Volume());
}

AudioDevice::~AudioDevice() {
  if (!open_) return;
  current = nullptr;
  mixer_.HaltChannel(-1);
  for (const auto& [file, chunk] : chunks_) {
    if (chunk) mixer_.FreeChunk(chunk);
  }
  mixer_.CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice* AudioDevice::Current() { return current; }

void AudioDevice::Play(const SoundClip& clip, float volume) {
  if (!open_) return;
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  const int channel = FreeChannel();
  // The volume is set before the sound starts, so no sample is mixed at an older one.
  mixer_.Volume(channel, MixerVolume(volume));
  mixer_.PlayChannel(channel, chunk, 0);
}

void AudioDevice::SetMasterVolume(float volume) {
  if (!open_) return;
  mixer_.MasterVolume(MixerVolume(volume));
  mixer_.VolumeMusic(MixerVolume(volume));
}

int AudioDevice::SoundsPlaying() const { return open_ ? mixer_.Playing(-1) : 0; }

Mix_Chunk* AudioDevice::Chunk(const SoundClip& clip) {
  const std::string file = clip.File().string();
  const auto found = chunks_.find(file);
  if (found != chunks_.end()) return found->second;
  Mix_Chunk* chunk = mixer_.LoadWAV(file.c_str());
  if (!chunk) Log::Error("sound '" + clip.Name() + "' cannot be read: " + SDL_GetError());
  chunks_.emplace(file, chunk);
  return chunk;
}

int AudioDevice::FreeChannel() {
  const int free = mixer_.GroupAvailable(-1);
  if (free >= 0) return free;
  const int oldest = mixer_.GroupOldest(-1);
  mixer_.HaltChannel(oldest);
  return oldest;
}

}  // namespace meteors
