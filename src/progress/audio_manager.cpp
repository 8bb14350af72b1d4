#include "progress/audio_manager.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const ComponentRegistration<AudioManager> registration("AudioManager");
}  // namespace

}  // namespace meteors
