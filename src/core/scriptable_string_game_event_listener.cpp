#include "core/scriptable_string_game_event_listener.h"

namespace meteors {

namespace {
const ComponentRegistration<ScriptableStringGameEventListener> registration(
    "ScriptableStringGameEventListener");
}  // namespace

}  // namespace meteors
