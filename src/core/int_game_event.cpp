#include "core/int_game_event.h"

#include "core/int_game_event_listener.h"

namespace meteors {

template class EventAsset<IntGameEventListener, int>;

namespace {
const DataAssetRegistration<IntGameEvent> registration("IntGameEvent");
}  // namespace

void IntGameEvent::Describe(TypeBuilder<IntGameEvent>& type) {
  type.Operation("Raise", &IntGameEvent::Raise);
}

}  // namespace meteors
