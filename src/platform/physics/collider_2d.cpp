/*
 * Carries a collider's changes into the physics world. Enabling enters it, disabling or
 * destruction leaves it, and a new trigger flag or offset reaches the fixture already there. The
 * world sets physics_, body_ and fixture_; this code only reads them, and they are null while the
 * collider is outside.
 */
#include "platform/physics/collider_2d.h"

#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world.h"

namespace meteors {

Collider2D::Collider2D(const Collider2D& other)
    : Component(other), isTrigger_(other.isTrigger_), offset_(other.offset_) {}

Collider2D::~Collider2D() {
  if (physics_) physics_->RemoveCollider(*this);
}

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // A trigger rides on another kind of body of its own: leaving and coming back is simplest.
  if (PhysicsWorld* physics = physics_) {
    physics->RemoveCollider(*this);
    physics->AddCollider(*this);
  }
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  GeometryChanged();
}

void Collider2D::GeometryChanged() {
  if (physics_ && body_) physics_->RebuildShape(*this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const { return body_ ? body_->rigidbody : nullptr; }

bool Collider2D::OverlapPoint(Vec2 point) const {
  if (!physics_ || !fixture_) return false;
  physics_->SyncTransforms();
  // The sync may have taken a removed collider out of the world, so the fixture is checked again.
  return fixture_ && fixture_->TestPoint({point.x, point.y});
}

void Collider2D::OnEnable() { GetPhysics().AddCollider(*this); }

// Only raises a flag; the world's next sync does the detaching.
void Collider2D::OnRemoved() {
  if (physics_) physics_->componentsRemoved_ = true;
}

void Collider2D::OnDisable() {
  if (physics_) physics_->RemoveCollider(*this);
}

}  // namespace meteors
