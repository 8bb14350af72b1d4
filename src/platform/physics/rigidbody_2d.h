#pragma once

#include <array>
#include <string_view>

#include "platform/data/type_builder.h"
#include "platform/math/vec2.h"
#include "platform/scene/component.h"

namespace meteors {

class PhysicsWorld;
struct PhysicsBody;

enum class RigidbodyType2D { Dynamic, Kinematic };

template <>
struct EnumNames<RigidbodyType2D> {
  static constexpr std::array<std::string_view, 2> names{"Dynamic", "Kinematic"};
};

// A simulated body for the colliders on the same object (colliders on other objects,
// children included, keep bodies of their own). A dynamic body falls under the world's
// gravity times its gravity scale and is pushed by contacts; a kinematic body moves only
// by its velocity, is pushed by nothing and meets only dynamic bodies and triggers.
// Contacts use friction 0.4 and no bounce, and may turn a body unless rotation is frozen.
//
// The body is in the physics world while the component is enabled and its object active
// in the hierarchy; outside it, the values below are kept and come back with it.
// Position or rotation written to the object teleports the body before the next step,
// and after every step the body's pose is written back to the object.
//
// Fast bodies are simulated continuously: a dynamic body that would travel more than half
// its smallest collider extent in one step is treated as a bullet for that step, whatever
// `bullet` says, and its sweep also finds trigger areas it crosses within the step.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  // A copy carries the settings and the velocity, never the simulated body.
  Rigidbody2D(const Rigidbody2D& other);
  // Only a copy starts outside the physics world; reused memory is copied into anew.
  Rigidbody2D& operator=(const Rigidbody2D&) = delete;
  ~Rigidbody2D() override;

  static void Describe(TypeBuilder<Rigidbody2D>& type);

  RigidbodyType2D BodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  // World units per second.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // A frozen body keeps the rotation written to its object; contacts do not turn it.
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool frozen);
  // Continuous collision against every other body, moving ones included.
  bool IsBullet() const { return bullet_; }
  void SetBullet(bool bullet);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  void OnRemoved() override;

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1;
  bool freezeRotation_ = false;
  bool bullet_ = false;
  Vec2 velocity_;
  float angularVelocity_ = 0;

  PhysicsWorld* physics_ = nullptr;
  PhysicsBody* body_ = nullptr;
};

}  // namespace meteors
