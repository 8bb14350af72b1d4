#include "platform/assets/asset_library.h"

namespace meteors {

namespace {

// Built into the development program alone (see src/CMakeLists.txt): it opens the
// project's development scenes, which the sandboxes' components serve.
const AssetLibrary::DevelopmentScenes developmentScenes;

}  // namespace

}  // namespace meteors
