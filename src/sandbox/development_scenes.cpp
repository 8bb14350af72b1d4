#include "platform/data/asset_library.h"

namespace meteors {

namespace {

// The development scenes are built on the components of this folder: the program that
// links them opens those scenes too.
const AssetLibrary::DevelopmentScenes developmentScenes;

}  // namespace

}  // namespace meteors
