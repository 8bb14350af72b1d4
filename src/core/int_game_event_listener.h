#pragma once

#include "core/event_listener.h"
#include "core/int_game_event.h"
#include "platform/data/response.h"

namespace meteors {

using IntegerEvent = Response<int>;

// Answers each Raise of its IntGameEvent by invoking its response list with the event's
// arguments, while it is enabled.
class IntGameEventListener
    : public EventListener<IntGameEventListener, IntGameEvent, IntegerEvent, int> {};

}  // namespace meteors
