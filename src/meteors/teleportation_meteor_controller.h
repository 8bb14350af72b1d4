#pragma once

#include "core/i_recycle.h"
#include "meteors/teleport_cycle.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The teleportation meteor's warnings and sideways jumps. Holding the meteor or pulling
// it into the black hole disables this component: it goes on jumping, without blinking.
// The pool enables it again at every reuse, and the new life starts a fresh cycle.
class TeleportationMeteorController : public TeleportCycle, public IRecycle {
 public:
  void Restart() override { SetEnabled(true); }
  void Shutdown() override {}

  static void Describe(TypeBuilder<TeleportationMeteorController>& type);
};

}  // namespace meteors
