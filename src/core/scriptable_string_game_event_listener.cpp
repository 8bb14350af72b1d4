/*
 * Registers the listener type; its behaviour comes entirely from EventListener.
 */
#include "core/scriptable_string_game_event_listener.h"

namespace meteors {

namespace {
const TypeRegistration<ScriptableStringGameEventListener> registration;
}  // namespace

}  // namespace meteors
