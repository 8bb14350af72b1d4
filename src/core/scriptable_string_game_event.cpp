/*
 * Registers the text-asset event with Raise callable by name.
 */
#include "core/scriptable_string_game_event.h"

#include "core/scriptable_string_game_event_listener.h"

namespace meteors {

// Matches the extern declaration in the header; without it the base template's members would have
// no definition to link to.
template class EventAsset<ScriptableStringGameEventListener, StringVariable*>;

namespace {
const TypeRegistration<ScriptableStringGameEvent> registration;
}  // namespace

void ScriptableStringGameEvent::Describe(TypeBuilder<ScriptableStringGameEvent>& type) {
  type.Operation<&ScriptableStringGameEvent::Raise>("Raise");
}

}  // namespace meteors
