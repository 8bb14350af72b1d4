#include "core/int_game_event_listener.h"

namespace meteors {

namespace {
const ComponentRegistration<IntGameEventListener> registration("IntGameEventListener");
}  // namespace

}  // namespace meteors
