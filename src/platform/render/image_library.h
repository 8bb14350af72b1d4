#pragma once

#include <SDL_image.h>

#include <string>

#include "platform/base/shared_library.h"

namespace meteors {

// The SDL_image functions the game calls, from the library loaded at run time: a start-up
// whose pictures all come from the disk cache never needs it, and its load is milliseconds.
class ImageLibrary {
 public:
  static constexpr const char* kFile = "libSDL2_image-2.0.so.0";

  // Loads `file`; IsLoaded() is false when it or one of its functions is missing.
  explicit ImageLibrary(const std::string& file);

  // The system's SDL_image, loaded once per process at the first call, whatever the
  // thread; threads asking meanwhile wait for it.
  static const ImageLibrary& Shared();

  bool IsLoaded() const { return loaded_; }
  // Why it is not loaded.
  const std::string& Error() const { return library_.Error(); }

  decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;
  decltype(&IMG_SavePNG_RW) SavePNG_RW = nullptr;

 private:
  SharedLibrary library_;
  bool loaded_ = false;
};

}  // namespace meteors
