/*
 * Registers the listener type; its behaviour comes entirely from EventListener.
 */
#include "core/two_param_game_event_listener.h"

namespace meteors {

namespace {
const TypeRegistration<TwoParamGameEventListener> registration;
}  // namespace

}  // namespace meteors
