/*
 * Finds two SDL_image functions in a library opened at run time; the first one missing leaves the
 * whole unloaded.
 */
#include "platform/render/image_library.h"

namespace meteors {

ImageLibrary::ImageLibrary(const std::string& file) : library_(file) {
  loaded_ = library_.Find("IMG_LoadSizedSVG_RW", LoadSizedSVG_RW) &&
            library_.Find("IMG_SavePNG_RW", SavePNG_RW);
}

const ImageLibrary& ImageLibrary::Shared() {
  static const ImageLibrary library(kFile);
  return library;
}

}  // namespace meteors
