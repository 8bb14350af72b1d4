#pragma once

#include "core/i_recycle.h"
#include "platform/math/vec3.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/component.h"
#include "platform/scene/contact.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The ricochet meteor's zigzag: every physics step sets the body's velocity along a
// slanted path down to one side, and a contact with a screen edge (layer "Screen_Bounds")
// turns it to the other side with a freshly drawn slope, also while the component is
// disabled. The meteor is turned so that its up axis points back along the path.
//
// The template also carries the plain fall, listed before this component: both run while
// the meteor is free, and this one's velocity, written last, holds. Holding the meteor
// switches both off and sets it upright; letting it go switches only the plain fall on
// again, so a released meteor falls straight down, and a thrown one keeps neither and flies
// straight. The zigzag comes back when the pool hands the meteor out again (Restart).
class RicochetMeteorController : public Component, public IRecycle {
 public:
  // The speed in world units per second is moveSpeed times the physics step length.
  float moveSpeed = 85;
  float yVector = -45;
  // The two horizontal components drawn when the direction is chosen.
  float xVetorLeft = 0;
  float xVetorRight = 0;
  // The horizontal component in use.
  float xVcetorChoice = 0;
  // 1 while heading left, 0 while heading right.
  int chooseRandomDirection = 0;
  // The normalised direction of the latest physics step.
  Vec3 moveDirection;
  // On this object, found before the first frame.
  Ref<Rigidbody2D> body;

  void OnStart() override;

  static void Describe(TypeBuilder<RicochetMeteorController>& type);
  void OnPhysicsStep() override;
  void OnContactBegin(const Contact& contact) override;

  // Enables the component; a meteor handed out again draws a fresh direction, so no life
  // inherits the side and slope the last one ended with.
  void Restart() override;
  void Shutdown() override {}

  // A drawn horizontal component as the path uses it: rounded, halves to the even
  // neighbour (72.5 gives 72, 73.5 gives 74).
  static float RoundedSideways(float drawn);

 private:
  void SetRandomDirection();
  // Flips the side at a screen edge with a new slope.
  void SetBounceRotation();
};

}  // namespace meteors
