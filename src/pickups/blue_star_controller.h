#pragma once

#include "core/i_recycle.h"
#include "platform/math/vec3.h"
#include "platform/scene/component.h"

namespace meteors {

// The blue star's path: a centre that sinks along the star's own up axis, and a swing
// about it along the star's own right axis that follows the game clock, not the star's
// age. The star's position is overwritten every frame.
//
// Each life centres the path where the star starts: at its first frame, and again at the
// first frame after the pool hands it out, since the pool moves a reused star only after
// restarting it. The black hole disables the controller and enables it again without a
// restart, so a star it lets go jumps back onto the path it had.
class BlueStarController : public Component, public IRecycle {
 public:
  // Along the star's own up axis, world units per second: negative sinks.
  float moveSpeed = -0.5f;
  // Radians per second of game time.
  float frequency = 5;
  // World units to each side.
  float magnitude = 1.7f;
  // The side-to-side direction: the star's own right axis when the path was centred.
  Vec3 axis;
  // The centre of the path, moved every frame.
  Vec3 pos;

  void OnStart() override;
  void OnFrame() override;

  void Restart() override;
  void Shutdown() override {}

 private:
  void CentrePath();

  bool centreAtNextFrame = false;
};

}  // namespace meteors
