#pragma once

#include "platform/scene/component.h"

namespace meteors {

// On a meteor's break effect: the effect is made fresh at every death, never pooled, and
// removes itself half a second of game time after its first frame.
class MeteorPiecesEffectController : public Component {
 public:
  void OnStart() override;
};

}  // namespace meteors
