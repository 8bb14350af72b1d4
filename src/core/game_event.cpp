/*
 * Holds the one instantiation of the event's shared code and registers Raise as an operation for
 * data.
 */
#include "core/game_event.h"

#include "core/game_event_listener.h"

namespace meteors {

template class EventAsset<GameEventListener>;

namespace {
const TypeRegistration<GameEvent> registration;
}  // namespace

void GameEvent::Describe(TypeBuilder<GameEvent>& type) {
  type.Operation<&GameEvent::Raise>("Raise");
}

}  // namespace meteors
