#pragma once

#include "meteors/meteor_data.h"
#include "platform/input/touch.h"
#include "platform/math/vec2.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Lets the player stop a falling meteor with a finger and throw it with a swipe. A touch
// that begins on the meteor's collider holds it still, even under a HUD button, which that
// touch then leaves unpressed (it takes the touch from the UI); lifting a finger after a move of
// more than `swipeDetectionOffset` pixels on either axis throws it along the finger's path
// onto the layer "Thrown_Meteor", and anything shorter lets it fall on. MeteorData
// disables the component on solid meteors, so they cannot be held.
//
// The meteor does not know which finger holds it: a Moved or Ended phase of any touch
// applies to it, and the held state is not reset by the pool, so a meteor put away while
// held comes back held, with its old start point.
class MeteorTouchController : public Component {
 public:
  // Screen pixels along x or y.
  float swipeDetectionOffset = 10;
  // World units per second, whatever the swipe's length or duration.
  float throwForce = 200;
  bool hasSwiped = false;
  bool isHoldMeteor = false;
  // The object's tag (its number), read before the first frame.
  int meteorType = 0;
  // Screen pixels, origin bottom-left, y up.
  Vec2 startPos;
  Vec2 endPos;
  // startPos - endPos: the throw goes the opposite way, from touch-down to lift.
  Vec2 swipeDirection;
  // All three on this object, found before the first frame.
  Ref<MeteorData> meteorData;
  Ref<Rigidbody2D> body;
  Ref<CircleCollider2D> collider;

  void OnStart() override;
  // Touches are read here rather than per frame, as the physics bodies they stop and
  // throw are stepped here.
  void OnPhysicsStep() override;

  static void Describe(TypeBuilder<MeteorTouchController>& type);

 private:
  void HandleTouch(const Touch& touch);
  void GrabMeteor(const Touch& touch);
  void ReleaseTouch(Vec2 screenPosition);
  void ThrowMeteor();
  // Lets a held meteor go without a throw: back to "Meteors" and its own motion.
  void ResetMeteorTouchAndMovement();
};

}  // namespace meteors
