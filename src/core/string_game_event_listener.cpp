/*
 * Registers the listener type; its behaviour comes entirely from EventListener.
 */
#include "core/string_game_event_listener.h"

namespace meteors {

namespace {
const TypeRegistration<StringGameEventListener> registration;
}  // namespace

}  // namespace meteors
