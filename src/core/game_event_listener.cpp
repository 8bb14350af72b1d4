#include "core/game_event_listener.h"

namespace meteors {

namespace {
const ComponentRegistration<GameEventListener> registration("GameEventListener");
}  // namespace

}  // namespace meteors
