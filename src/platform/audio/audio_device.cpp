#include "platform/audio/audio_device.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <span>

#include "platform/audio/audio_listener.h"
#include "platform/audio/music.h"
#include "platform/audio/sound_clip.h"
#include "platform/audio/volume.h"
#include "platform/base/log.h"

namespace meteors {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms at 44.1 kHz: short enough for a touch to sound at once.
constexpr int kChunkSamples = 1024;

// Sounds and music are summed at an eighth of their level (an exact mixer volume, 16 of
// 128): the mixer clips its sum at full scale, and the loudest moment of two minutes of the
// bot's level summed to 4.5 times full scale. The limiter brings the sum back up to 0.8 of
// the sounds' own level and keeps the peaks of loud moments under its ceiling.
constexpr float kMixHeadroom = 0.125f;
constexpr float kOutputLevel = 0.8f;
constexpr OutputLimiter::Settings kLimiter{
    .gain = kOutputLevel / kMixHeadroom, .ceiling = 0.94f, .releaseSeconds = 0.12f};

constexpr int kMusicFadeInMs = 800;
constexpr int kMusicFadeOutMs = 500;

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME));
}

// The clip's file as `load` reads it, at its first use only; nullptr, logged once, for a file
// that cannot be read.
template <class Loaded, class Load>
Loaded* Cached(std::unordered_map<std::string, Loaded*>& cache, const SoundClip& clip,
               const std::string& what, Load load) {
  const std::string file = clip.File().string();
  const auto found = cache.find(file);
  if (found != cache.end()) return found->second;
  Loaded* loaded = load(file.c_str());
  if (!loaded) Log::Error(what + " '" + clip.Name() + "' cannot be read: " + SDL_GetError());
  cache.emplace(file, loaded);
  return loaded;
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
  StartLimiter();
  open_ = true;
  SetMasterVolume(AudioListener::Volume());
  PlayMusic(Music::Clip(), Music::Volume());
}

AudioDevice::~AudioDevice() {
  if (!open_) return;
  mixer_.SetPostMix(nullptr, nullptr);
  mixer_.HaltChannel(-1);
  mixer_.HaltMusic();
  for (const auto& [file, chunk] : chunks_) {
    if (chunk) mixer_.FreeChunk(chunk);
  }
  for (const auto& [file, music] : music_) {
    if (music) mixer_.FreeMusic(music);
  }
  mixer_.CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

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
  listenerVolume_ = ClampVolume(volume);
  ApplyVolumes();
}

int AudioDevice::SoundsPlaying() const { return open_ ? mixer_.Playing(-1) : 0; }

void AudioDevice::PlayMusic(const SoundClip& clip, float volume) {
  if (!open_) return;
  musicVolume_ = ClampVolume(volume);
  ApplyVolumes();
  if (clip.File() == musicFile_) return;
  musicFile_ = clip.File();
  nextMusic_ = clip.Empty() ? nullptr : LoadedMusic(clip);
  if (mixer_.PlayingMusic()) {
    mixer_.FadeOutMusic(kMusicFadeOutMs);
    switchingMusic_ = true;
    return;
  }
  StartNextMusic();
}

void AudioDevice::Update() {
  if (!switchingMusic_ || mixer_.PlayingMusic()) return;
  StartNextMusic();
}

double AudioDevice::MusicPosition() const {
  if (!open_ || !heardMusic_ || !mixer_.PlayingMusic()) return -1;
  return mixer_.GetMusicPosition(heardMusic_);
}

void AudioDevice::StartNextMusic() {
  switchingMusic_ = false;
  heardMusic_ = nextMusic_;
  if (heardMusic_ && mixer_.FadeInMusic(heardMusic_, -1, kMusicFadeInMs) != 0) {
    Log::Error("music '" + musicFile_.stem().string() + "' cannot be played: " + SDL_GetError());
  }
}

void AudioDevice::ApplyVolumes() {
  mixer_.MasterVolume(MixerVolume(listenerVolume_ * kMixHeadroom));
  mixer_.VolumeMusic(MixerVolume(listenerVolume_ * musicVolume_ * kMixHeadroom));
}

void AudioDevice::StartLimiter() {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  mixer_.QuerySpec(&frequency, &format, &channels);
  // The mixer keeps the sample format asked for; the limiter reads 16-bit samples.
  if (format != AUDIO_S16SYS) return;
  limiter_.emplace(channels, frequency, kLimiter);
  mixer_.SetPostMix(&AudioDevice::LimitOutput, this);
}

void AudioDevice::LimitOutput(void* device, Uint8* stream, int length) {
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  static_cast<AudioDevice*>(device)->limiter_->Process(
      std::span(samples, static_cast<std::size_t>(length) / sizeof(std::int16_t)));
}

Mix_Chunk* AudioDevice::Chunk(const SoundClip& clip) {
  return Cached(chunks_, clip, "sound", mixer_.LoadWAV);
}

Mix_Music* AudioDevice::LoadedMusic(const SoundClip& clip) {
  return Cached(music_, clip, "music", mixer_.LoadMUS);
}

int AudioDevice::FreeChannel() {
  const int free = mixer_.GroupAvailable(-1);
  if (free >= 0) return free;
  const int oldest = mixer_.GroupOldest(-1);
  mixer_.HaltChannel(oldest);
  return oldest;
}

}  // namespace meteors
