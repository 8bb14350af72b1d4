#pragma once

#include "platform/scene/component.h"

namespace meteors {

// Lets the player stop and throw a meteor. MeteorData enables it on meteors that can be
// touched and disables it on solid ones; the touch handling itself is still to come.
class MeteorTouchController : public Component {};

}  // namespace meteors
