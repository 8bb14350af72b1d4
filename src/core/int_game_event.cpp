/*
 * Instantiates the event's base template for the whole program and registers the type with Raise
 * callable by name.
 */
#include "core/int_game_event.h"

#include "core/int_game_event_listener.h"

namespace meteors {

template class EventAsset<IntGameEventListener, int>;

namespace {
const TypeRegistration<IntGameEvent> registration;
}  // namespace

void IntGameEvent::Describe(TypeBuilder<IntGameEvent>& type) {
  type.Operation<&IntGameEvent::Raise>("Raise");
}

}  // namespace meteors
