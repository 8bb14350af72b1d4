#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/sound_clip.h"
#include "platform/audio/volume.h"
#include "platform/services/log.h"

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

AudioDevice::AudioDevice() {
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
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSamples) != 0) {
    Log::Info(std::string("sound is off: the audio device cannot be opened (") + Mix_GetError() +
              ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  current = this;
  SetMasterVolume(AudioListener::Volume());
}

AudioDevice::~AudioDevice() {
  if (!open_) return;
  current = nullptr;
  Mix_HaltChannel(-1);
  for (const auto& [file, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice* AudioDevice::Current() { return current; }

void AudioDevice::Play(const SoundClip& clip, float volume) {
  if (!open_) return;
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  const int channel = FreeChannel();
  // The volume is set before the sound starts, so no sample is mixed at an older one.
  Mix_Volume(channel, MixerVolume(volume));
  Mix_PlayChannel(channel, chunk, 0);
}

void AudioDevice::SetMasterVolume(float volume) {
  Mix_MasterVolume(MixerVolume(volume));
  Mix_VolumeMusic(MixerVolume(volume));
}

int AudioDevice::SoundsPlaying() const { return open_ ? Mix_Playing(-1) : 0; }

Mix_Chunk* AudioDevice::Chunk(const SoundClip& clip) {
  const std::string file = clip.File().string();
  const auto found = chunks_.find(file);
  if (found != chunks_.end()) return found->second;
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) Log::Error("sound '" + clip.Name() + "' cannot be read: " + Mix_GetError());
  chunks_.emplace(file, chunk);
  return chunk;
}

int AudioDevice::FreeChannel() {
  const int free = Mix_GroupAvailable(-1);
  if (free >= 0) return free;
  const int oldest = Mix_GroupOldest(-1);
  Mix_HaltChannel(oldest);
  return oldest;
}

}  // namespace meteors
