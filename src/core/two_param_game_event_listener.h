#pragma once

#include "core/event_listener.h"
#include "core/two_param_event.h"
#include "platform/data/response.h"

namespace meteors {

using TwoGenericParamEvent = Response<bool, int>;

// Answers each Raise of its TwoParamEvent by invoking its response list with the event's
// arguments, while it is enabled.
class TwoParamGameEventListener : public EventListener<TwoParamGameEventListener, TwoParamEvent,
                                                       TwoGenericParamEvent, bool, int> {};

}  // namespace meteors
