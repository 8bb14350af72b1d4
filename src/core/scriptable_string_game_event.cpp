#include "core/scriptable_string_game_event.h"

#include "core/scriptable_string_game_event_listener.h"

namespace meteors {

template class EventAsset<ScriptableStringGameEventListener, StringVariable*>;

namespace {
const DataAssetRegistration<ScriptableStringGameEvent> registration("ScriptableStringGameEvent");
}  // namespace

void ScriptableStringGameEvent::Describe(TypeBuilder<ScriptableStringGameEvent>& type) {
  type.Operation("Raise", &ScriptableStringGameEvent::Raise);
}

}  // namespace meteors
