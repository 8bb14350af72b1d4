#pragma once

#include <string>

#include "core/event_listener.h"
#include "core/string_game_event.h"
#include "platform/data/response.h"

namespace meteors {

using StringEvent = Response<std::string>;

// Answers each Raise of its StringGameEvent by invoking its response list with the event's
// arguments, while it is enabled.
class StringGameEventListener
    : public EventListener<StringGameEventListener, StringGameEvent, StringEvent, std::string> {};

}  // namespace meteors
