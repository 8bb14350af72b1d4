/*
 * Registers the listener type; its behaviour comes entirely from EventListener.
 */
#include "core/int_game_event_listener.h"

namespace meteors {

namespace {
const TypeRegistration<IntGameEventListener> registration;
}  // namespace

}  // namespace meteors
