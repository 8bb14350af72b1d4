#pragma once

#include "core/i_recycle.h"
#include "pickups/star_data.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The plain fall of the yellow and the green star: every frame, starData.speed x frame
// time along the star's own down axis (straight down for a star spawned unrotated), so it
// stands still while the game is paused. The black hole disables it while it pulls the
// star; the pool enables it again at every reuse.
class StarMovementController : public Component, public IRecycle {
 public:
  // On this object, found before the first frame.
  Ref<StarData> starData;

  void OnStart() override;

  static void Describe(TypeBuilder<StarMovementController>& type);
  void OnFrame() override;

  void Restart() override;
  void Shutdown() override {}
};

}  // namespace meteors
