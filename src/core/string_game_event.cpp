/*
 * Registers the text event with Raise callable by name.
 */
#include "core/string_game_event.h"

#include "core/string_game_event_listener.h"

namespace meteors {

// The one instantiation that the header's extern declaration refers to.
template class EventAsset<StringGameEventListener, std::string>;

namespace {
const TypeRegistration<StringGameEvent> registration;
}  // namespace

void StringGameEvent::Describe(TypeBuilder<StringGameEvent>& type) {
  type.Operation<&StringGameEvent::Raise>("Raise");
}

}  // namespace meteors
