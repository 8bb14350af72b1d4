#pragma once

#include "platform/math/vec2.h"

namespace meteors {

class Collider2D;
class GameObject;

// What a component learns of a contact between two solid colliders. The data is
// transient: it is valid during the handler call only.
struct Contact {
  GameObject& other;
  Collider2D& otherCollider;
  Collider2D& ownCollider;
  Vec2 point;
};

// A collider started to overlap a trigger area (or this object's trigger area).
struct TriggerContact {
  GameObject& other;
  Collider2D& otherCollider;
  Collider2D& ownCollider;
};

}  // namespace meteors
