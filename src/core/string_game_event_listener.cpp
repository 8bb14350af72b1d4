#include "core/string_game_event_listener.h"

namespace meteors {

namespace {
const ComponentRegistration<StringGameEventListener> registration("StringGameEventListener");
}  // namespace

}  // namespace meteors
