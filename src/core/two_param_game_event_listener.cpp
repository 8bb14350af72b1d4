#include "core/two_param_game_event_listener.h"

namespace meteors {

namespace {
const ComponentRegistration<TwoParamGameEventListener> registration("TwoParamGameEventListener");
}  // namespace

}  // namespace meteors
