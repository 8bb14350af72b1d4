#pragma once

#include "platform/math/vec2.h"

namespace meteors {

class Collider2D;
class GameObject;

// What a component learns when two solid colliders begin to touch. It is delivered after
// the physics step, to every component of both objects, each side with the other. The
// data is transient: it is valid during the handler call only; keep a Ref to hold on.
struct Contact {
  GameObject& other;
  Collider2D& otherCollider;
  Collider2D& ownCollider;
  // Where the shapes touch, in world units (the middle of the touching points).
  Vec2 point;
};

// A collider began to overlap a trigger area, or this object's trigger area began to
// overlap a collider; both sides are told. Transient like Contact.
struct TriggerContact {
  GameObject& other;
  Collider2D& otherCollider;
  Collider2D& ownCollider;
};

}  // namespace meteors
