#pragma once

#include "core/event_listener.h"
#include "core/scriptable_string_game_event.h"
#include "core/string_variable.h"
#include "platform/data/response.h"

namespace meteors {

using ScriptableStringEvent = Response<StringVariable*>;

// Answers each Raise of its ScriptableStringGameEvent by invoking its response list with the
// event's arguments, while it is enabled.
class ScriptableStringGameEventListener
    : public EventListener<ScriptableStringGameEventListener, ScriptableStringGameEvent,
                           ScriptableStringEvent, StringVariable*> {};

}  // namespace meteors
