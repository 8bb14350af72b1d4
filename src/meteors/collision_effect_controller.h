#pragma once

#include "platform/scene/component.h"

namespace meteors {

// On a short-lived effect: removes its object one second of game time after its first
// frame.
class CollisionEffectController : public Component {
 public:
  void OnStart() override;
};

}  // namespace meteors
