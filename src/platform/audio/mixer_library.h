#pragma once

#include <SDL_mixer.h>

#include <string>

#include "platform/base/shared_library.h"

namespace meteors {

// The SDL_mixer functions the sound device calls, from the library loaded at run time:
// SDL_mixer and the codecs it pulls in take milliseconds to load, which the first frame
// need not wait for, and a system without it still plays, silently.
class MixerLibrary {
 public:
  static constexpr const char* kFile = "libSDL2_mixer-2.0.so.0";

  // Loads `file`; IsLoaded() is false when it or one of its functions is missing.
  explicit MixerLibrary(const std::string& file);

  // The system's SDL_mixer, loaded once per process by whichever thread asks first; a
  // thread asking meanwhile waits for it. Asked early on a thread of its own, the load is
  // done by the time sound is wanted.
  static const MixerLibrary& Shared();

  bool IsLoaded() const { return loaded_; }
  // Why it is not loaded.
  const std::string& Error() const { return library_.Error(); }

  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_MasterVolume) MasterVolume = nullptr;
  decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
  decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
  decltype(&Mix_GroupOldest) GroupOldest = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_SetPostMix) SetPostMix = nullptr;
  decltype(&Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_FadeInMusic) FadeInMusic = nullptr;
  decltype(&Mix_FadeOutMusic) FadeOutMusic = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
  decltype(&Mix_GetMusicPosition) GetMusicPosition = nullptr;

 private:
  SharedLibrary library_;
  bool loaded_ = false;
};

}  // namespace meteors
