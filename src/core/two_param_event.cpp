/*
 * Registers the flag-and-number event with Raise callable by name.
 */
#include "core/two_param_event.h"

#include "core/two_param_game_event_listener.h"

namespace meteors {

// The one instantiation that the header's extern declaration refers to.
template class EventAsset<TwoParamGameEventListener, bool, int>;

namespace {
const TypeRegistration<TwoParamEvent> registration;
}  // namespace

void TwoParamEvent::Describe(TypeBuilder<TwoParamEvent>& type) {
  type.Operation<&TwoParamEvent::Raise>("Raise");
}

}  // namespace meteors
