/*
 * Keeps a rigidbody's settings in its own fields and mirrors them into a Box2D body while the
 * component has one. Each setter stores the value first and forwards it only when body_ is set, so
 * a call made without a body is still kept. The simulation changes velocities, so their getters
 * ask the body before the field. Enabling hands the component to the physics world; disabling or
 * destroying it takes it out.
 */
#include "platform/physics/rigidbody_2d.h"

#include "platform/data/data_limits.h"
#include "platform/math/angle.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world.h"

namespace meteors {

namespace {

const TypeRegistration<Rigidbody2D> registration;

}  // namespace

// Reads the velocities through the getters, because the source's fields may be stale while it is
// simulated. physics_ and body_ stay at their null defaults.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      bodyType_(other.bodyType_),
      gravityScale_(other.gravityScale_),
      freezeRotation_(other.freezeRotation_),
      bullet_(other.bullet_),
      velocity_(other.Velocity()),
      angularVelocity_(other.AngularVelocity()) {}

Rigidbody2D::~Rigidbody2D() {
  if (physics_) physics_->RemoveRigidbody(*this);
}

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& type) {
  type.Field<&Rigidbody2D::bodyType_>("bodyType")
      .Field<&Rigidbody2D::gravityScale_>("gravityScale")
      .Within(-DataLimits::kScale, DataLimits::kScale)
      .Field<&Rigidbody2D::freezeRotation_>("freezeRotation")
      .Field<&Rigidbody2D::bullet_>("bullet")
      .Field<&Rigidbody2D::velocity_>("velocity")
      .Within(-DataLimits::kSpeed, DataLimits::kSpeed)
      .Field<&Rigidbody2D::angularVelocity_>("angularVelocity")
      .Within(-DataLimits::kDegrees, DataLimits::kDegrees);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (body_) {
    body_->body->SetType(type == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody);
  }
}

Vec2 Rigidbody2D::Velocity() const {
  if (!body_) return velocity_;
  const b2Vec2 v = body_->body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  // The field keeps the value as given; the body gets what the guard returns for it.
  if (body_) body_->body->SetLinearVelocity(physics_->guard_.Velocity(velocity, Object().Name()));
}

float Rigidbody2D::AngularVelocity() const {
  return body_ ? RadiansToDegrees(body_->body->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  // Box2D would still turn a body with fixed rotation by a written angular velocity.
  angularVelocity_ = freezeRotation_ ? 0 : degreesPerSecond;
  if (body_) {
    // Box2D works in radians: 180 degrees per second goes in as about 3.14.
    body_->body->SetAngularVelocity(
        physics_->guard_.AngularVelocity(DegreesToRadians(angularVelocity_), Object().Name()));
  }
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->body->SetGravityScale(physics_->guard_.GravityScale(scale, Object().Name()));
}

void Rigidbody2D::SetFreezeRotation(bool frozen) {
  freezeRotation_ = frozen;
  // Clears the kept spin too, so unfreezing later does not bring it back.
  if (frozen) angularVelocity_ = 0;
  if (body_) body_->body->SetFixedRotation(frozen);
}

void Rigidbody2D::SetBullet(bool bullet) {
  bullet_ = bullet;
  if (body_) {
    body_->bullet = bullet;
    body_->body->SetBullet(bullet);
  }
}

void Rigidbody2D::OnEnable() { GetPhysics().AddRigidbody(*this); }

// Only raises a flag for the world's sync; the body is not touched here.
void Rigidbody2D::OnRemoved() {
  if (physics_) physics_->componentsRemoved_ = true;
}

void Rigidbody2D::OnDisable() {
  if (physics_) physics_->RemoveRigidbody(*this);
}

}  // namespace meteors
