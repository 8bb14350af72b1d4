#pragma once

#include "core/i_recycle.h"
#include "meteors/meteor_data.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The plain fall: while enabled, every physics step sets the body's velocity to straight
// down at the meteor's speed, so pushes and collisions never bend the path for longer
// than one step. Holding the meteor or catching it in the black hole disables it; the
// pool enables it again at every reuse.
class MeteorMovementController : public Component, public IRecycle {
 public:
  // Both on this object, found before the first frame.
  Ref<Rigidbody2D> body;
  Ref<MeteorData> meteorData;

  void OnStart() override;

  static void Describe(TypeBuilder<MeteorMovementController>& type);
  void OnPhysicsStep() override;

  void Restart() override;
  void Shutdown() override {}
};

}  // namespace meteors
