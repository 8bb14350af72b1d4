/*
 * Fills a table of function pointers from a mixer library opened at run time, and shares one such
 * table across the process.
 */
#include "platform/audio/mixer_library.h"

namespace meteors {

MixerLibrary::MixerLibrary(const std::string& file) : library_(file) {
  // The && chain stops at the first name not found, so loaded_ is true only if every lookup
  // succeeded. After a miss the later pointers stay nullptr, which is why AudioDevice checks
  // IsLoaded() before calling through them.
  loaded_ =
      library_.Find("Mix_OpenAudio", OpenAudio) && library_.Find("Mix_CloseAudio", CloseAudio) &&
      library_.Find("Mix_AllocateChannels", AllocateChannels) &&
      library_.Find("Mix_LoadWAV", LoadWAV) && library_.Find("Mix_FreeChunk", FreeChunk) &&
      library_.Find("Mix_PlayChannel", PlayChannel) &&
      library_.Find("Mix_HaltChannel", HaltChannel) && library_.Find("Mix_Playing", Playing) &&
      library_.Find("Mix_Volume", Volume) && library_.Find("Mix_MasterVolume", MasterVolume) &&
      library_.Find("Mix_VolumeMusic", VolumeMusic) &&
      library_.Find("Mix_GroupAvailable", GroupAvailable) &&
      library_.Find("Mix_GroupOldest", GroupOldest) && library_.Find("Mix_QuerySpec", QuerySpec) &&
      library_.Find("Mix_SetPostMix", SetPostMix) && library_.Find("Mix_LoadMUS", LoadMUS) &&
      library_.Find("Mix_FreeMusic", FreeMusic) && library_.Find("Mix_FadeInMusic", FadeInMusic) &&
      library_.Find("Mix_FadeOutMusic", FadeOutMusic) &&
      library_.Find("Mix_HaltMusic", HaltMusic) &&
      library_.Find("Mix_PlayingMusic", PlayingMusic) &&
      library_.Find("Mix_GetMusicPosition", GetMusicPosition);
}

const MixerLibrary& MixerLibrary::Shared() {
  // A function-local static is initialized once even when threads race here, so AudioStart's
  // loading thread and another caller get the same object.
  static const MixerLibrary library(kFile);
  return library;
}

}  // namespace meteors
