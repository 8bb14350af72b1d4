/*
 * Fills a table of function pointers from a library opened at run time, so callers must check
 * IsLoaded() before calling through one.
 */
#include "platform/audio/mixer_library.h"

namespace meteors {

MixerLibrary::MixerLibrary(const std::string& file) : library_(file) {
  // The && chain stops at the first name not found, which leaves the pointers after it null.
  loaded_ =
      library_.Find("Mix_OpenAudio", OpenAudio) && library_.Find("Mix_CloseAudio", CloseAudio) &&
      library_.Find("Mix_AllocateChannels", AllocateChannels) &&
      library_.Find("Mix_LoadWAV", LoadWAV) && library_.Find("Mix_FreeChunk", FreeChunk) &&
      library_.Find("Mix_PlayChannel", PlayChannel) &&
      library_.Find("Mix_HaltChannel", HaltChannel) && library_.Find("Mix_Playing", Playing) &&
      library_.Find("Mix_Volume", Volume) && library_.Find("Mix_MasterVolume", MasterVolume) &&
      library_.Find("Mix_VolumeMusic", VolumeMusic) &&
      library_.Find("Mix_GroupAvailable", GroupAvailable) &&
      library_.Find("Mix_GroupOldest", GroupOldest);
}

const MixerLibrary& MixerLibrary::Shared() {
  // A function-local static is built under the language's own lock, so no mutex is needed here.
  static const MixerLibrary library(kFile);
  return library;
}

}  // namespace meteors
