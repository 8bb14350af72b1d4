#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/audio/mixer_library.h"
#include "platform/audio/output_limiter.h"

namespace meteors {

class SoundClip;

// The sound output: SDL_mixer on the system's default device, open for the lifetime of
// this object. Only windowed runs make one, and their engine hands it to its world's
// components (Component::GetAudioDevice); headless runs have no device by design. A device
// that is not open accepts every sound call and plays nothing, and one that cannot be
// opened, or a missing SDL_mixer, leaves the run silent with one log line, never a failure.
//
// Clips are read from their WAV file at their first play and kept until the device
// closes. Sounds play in real time, so the time scale never touches them. Several may
// overlap; when every mixing channel is busy the oldest sound makes room. One music loop
// plays under them, streamed from its file.
//
// Everything is mixed with headroom, so that loud sounds together do not clip while they
// are summed, and the sum goes through an OutputLimiter that brings it back up and keeps
// its peaks below full scale.
class AudioDevice {
 public:
  // Mixing channels, that is sounds heard at once.
  static constexpr int kChannels = 16;

  explicit AudioDevice(const MixerLibrary& mixer = MixerLibrary::Shared());
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool IsOpen() const { return open_; }
  // The clip once, at `volume` in [0, 1] times the listener volume; nothing when closed.
  void Play(const SoundClip& clip, float volume);
  // Applies the listener volume to every sound and to the music, those playing included.
  void SetMasterVolume(float volume);
  // How many sounds are being heard now.
  int SoundsPlaying() const;

  // Loops `clip` at `volume` in [0, 1] times the listener volume, as Music asks: the same
  // file plays on, another fades in once the music heard has faded out, an empty clip
  // fades the music out. Music opened with the device starts with it.
  void PlayMusic(const SoundClip& clip, float volume);
  // Call between frames: starts the next loop once the last has faded out.
  void Update();
  // How far into its loop the music heard now is, in seconds; -1 while none plays.
  double MusicPosition() const;

 private:
  // nullptr for a file that cannot be read (logged once).
  Mix_Chunk* Chunk(const SoundClip& clip);
  Mix_Music* LoadedMusic(const SoundClip& clip);
  int FreeChannel();
  void StartLimiter();
  void ApplyVolumes();
  void StartNextMusic();
  static void LimitOutput(void* device, Uint8* stream, int length);

  const MixerLibrary& mixer_;
  bool open_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::optional<OutputLimiter> limiter_;
  float listenerVolume_ = 1;

  std::unordered_map<std::string, Mix_Music*> music_;
  std::filesystem::path musicFile_;  // of the loop asked for last
  float musicVolume_ = 1;
  Mix_Music* heardMusic_ = nullptr;
  Mix_Music* nextMusic_ = nullptr;
  bool switchingMusic_ = false;  // waiting for the music heard to fade out
};

}  // namespace meteors
