#include "core/game_event.h"

#include "core/game_event_listener.h"

namespace meteors {

template class EventAsset<GameEventListener>;

namespace {
const DataAssetRegistration<GameEvent> registration("GameEvent");
}  // namespace

void GameEvent::Describe(TypeBuilder<GameEvent>& type) {
  type.Operation("Raise", &GameEvent::Raise);
}

}  // namespace meteors
