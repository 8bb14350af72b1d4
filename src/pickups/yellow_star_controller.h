#pragma once

#include "platform/scene/component.h"

namespace meteors {

// Marks the yellow star's template: the plain fall moves it, and it has no behaviour of
// its own.
class YellowStarController : public Component {};

}  // namespace meteors
