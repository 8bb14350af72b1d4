#include "core/string_game_event.h"

#include "core/string_game_event_listener.h"

namespace meteors {

template class EventAsset<StringGameEventListener, std::string>;

namespace {
const DataAssetRegistration<StringGameEvent> registration("StringGameEvent");
}  // namespace

void StringGameEvent::Describe(TypeBuilder<StringGameEvent>& type) {
  type.Operation("Raise", &StringGameEvent::Raise);
}

}  // namespace meteors
