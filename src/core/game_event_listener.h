#pragma once

#include "core/event_listener.h"
#include "core/game_event.h"
#include "platform/data/response.h"

namespace meteors {

// Answers each Raise of its GameEvent by invoking its response list with the event's
// arguments, while it is enabled.
class GameEventListener : public EventListener<GameEventListener, GameEvent, Response<>> {};

}  // namespace meteors
