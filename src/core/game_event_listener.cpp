#include "core/game_event_listener.h"

namespace meteors {

namespace {
const TypeRegistration<GameEventListener> registration;
}  // namespace

}  // namespace meteors
