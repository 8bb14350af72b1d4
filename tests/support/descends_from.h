#pragma once

#include "platform/scene/game_object.h"

namespace meteors::testing {

// Whether `object` is `ancestor` or lies somewhere under it.
inline bool DescendsFrom(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    if (o == &ancestor) return true;
  }
  return false;
}

}  // namespace meteors::testing
