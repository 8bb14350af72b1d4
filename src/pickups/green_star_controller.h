#pragma once

#include "meteors/teleport_cycle.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The green star's warnings and sideways jumps, the teleportation meteor's cycle on a
// star. Its fall is another component's, so a jump leaves the star at its height and the
// fall goes on from there; the black hole drags it without disabling this component, so
// a pulled green star keeps blinking and jumping.
class GreenStarController : public TeleportCycle {
 public:
  static void Describe(TypeBuilder<GreenStarController>& type);
};

}  // namespace meteors
