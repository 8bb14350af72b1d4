#pragma once

#include <string>
#include <unordered_map>

#include "platform/audio/mixer_library.h"

namespace meteors {

class SoundClip;

// The sound output: SDL_mixer on the system's default device, open for the lifetime of
// this object. Only windowed runs make one; headless runs have no device by design. While
// no device is open every sound call is accepted and plays nothing, and a device that
// cannot be opened, or a missing SDL_mixer, leaves the run silent with one log line, never
// a failure.
//
// Clips are read from their WAV file at their first play and kept until the device
// closes. Sounds play in real time, so the time scale never touches them. Several may
// overlap; when every mixing channel is busy the oldest sound makes room.
class AudioDevice {
 public:
  // Mixing channels, that is sounds heard at once.
  static constexpr int kChannels = 16;

  explicit AudioDevice(const MixerLibrary& mixer = MixerLibrary::Shared());
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The open device, or nullptr when none is.
  static AudioDevice* Current();

  bool IsOpen() const { return open_; }
  // The clip once, at `volume` in [0, 1] times the listener volume; nothing when closed.
  void Play(const SoundClip& clip, float volume);
  // Applies the listener volume to every sound, those playing included.
  void SetMasterVolume(float volume);
  // How many sounds are being heard now.
  int SoundsPlaying() const;

 private:
  // nullptr for a file that cannot be read (logged once).
  Mix_Chunk* Chunk(const SoundClip& clip);
  int FreeChannel();

  const MixerLibrary& mixer_;
  bool open_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace meteors
