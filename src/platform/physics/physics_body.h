#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/math/vec2.h"

namespace meteors {

class Collider2D;
class GameObject;
class Rigidbody2D;

// What the physics world keeps for one Box2D body: the object it follows and the pose
// both sides last agreed on, so that a different pose on either side tells who moved.
// What the step's walks over every body read fills the first cache line, on its own.
struct alignas(64) PhysicsBody {
  b2Body* body = nullptr;
  GameObject* object = nullptr;
  // Null for the body of a collider without a Rigidbody2D, which follows its object.
  Rigidbody2D* rigidbody = nullptr;
  std::uint32_t poseVersion = 0;
  Vec2 objectPosition;
  float objectRotation = 0;  // degrees
  b2Vec2 bodyPosition{0, 0};
  float bodyAngle = 0;  // radians
  // Half the thinnest extent among its shapes: how far it may travel in a step unswept.
  float safeTravel = 0;
  // The rigidbody's own bullet flag, kept here so that a step reads no rigidbody.
  bool bullet = false;
  int layer = 0;

  std::vector<Collider2D*> colliders;
  Vec2 scale{1, 1};
};

inline Collider2D* ColliderOf(b2Fixture& fixture) {
  return reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

}  // namespace meteors
