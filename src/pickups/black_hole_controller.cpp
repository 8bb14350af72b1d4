/*
 * Drags nearby objects to a centre for a limited time by moving their transforms directly. Each
 * frame queries the circle, switches off the motion components of what it finds, moves and turns
 * those objects, and then ages the hole. When the time runs out, the list from that same frame's
 * query decides which objects get a motion back, and the hole switches itself off. The list is
 * also read by the effect that shrinks the pictures.
 */
#include "pickups/black_hole_controller.h"

#include <cmath>

#include "meteors/meteor_movement_controller.h"
#include "meteors/ricochet_meteor_controller.h"
#include "meteors/teleportation_meteor_controller.h"
#include "pickups/blue_star_controller.h"
#include "pickups/star_movement_controller.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/math/angle.h"
#include "platform/physics/physics_world.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {

const TypeRegistration<BlackHoleController> registration;

// Below this distance the direction to the faced point is treated as undefined.
constexpr float kShortestFacing = 0.00001f;
// The rotation that points an object's local downward axis along a direction at 0 degrees.
constexpr float kDownAxisDegrees = 90;

float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Goes at most the given distance and lands exactly on the target instead of passing it: 5 units
// away with a step of 0.1 covers a fiftieth of the way. A negative distance moves away from the
// target.
Vec3 MoveTowards(Vec3 from, Vec3 to, float distance) {
  const Vec3 way = to - from;
  const float length = Length(way);
  // The zero test matters for a negative distance, where the first test fails and the division
  // below would be by zero.
  if (length <= distance || length == 0) return to;
  return from + way * (distance / length);
}

template <class T>
void Disable(GameObject& object) {
  if (T* component = object.GetComponent<T>()) component->SetEnabled(false);
}

template <class T>
bool EnableIfPresent(GameObject& object) {
  T* component = object.GetComponent<T>();
  if (component) component->SetEnabled(true);
  return component != nullptr;
}

// One motion back at most, the first present; the teleport one is never among them.
void GiveMotionBack(GameObject& object) {
  // The order decides: an object that carries both the plain fall and the zigzag gets only the
  // plain fall back.
  if (EnableIfPresent<MeteorMovementController>(object)) return;
  if (EnableIfPresent<RicochetMeteorController>(object)) return;
  if (EnableIfPresent<StarMovementController>(object)) return;
  EnableIfPresent<BlueStarController>(object);
}

}  // namespace

void BlackHoleController::Describe(TypeBuilder<BlackHoleController>& type) {
  type.Field<&BlackHoleController::lifeSpan>("lifeSpan")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&BlackHoleController::blackHoleRadius>("blackHoleRadius")
      .Within(DataLimits::kSmallestDivisor, DataLimits::kWorldExtent)
      .Field<&BlackHoleController::swallowSpeed>("swallowSpeed")
      .Within(-DataLimits::kSpeed, DataLimits::kSpeed)
      .Field<&BlackHoleController::layerMask>("layerMask")
      .Operation<&BlackHoleController::AddMoreLifeSpan>("AddMoreLifeSpan")
      .NeedsParent();
}

// Each activation starts with a full life, whatever the last one left over.
void BlackHoleController::OnEnable() { remainingLifeSpan = lifeSpan; }

void BlackHoleController::OnFrame() {
  const Vec3 centre = GetTransform().Position();
  // The parent's position is what pulled objects are turned towards, while they move to this
  // object's own; Describe therefore demands a parent.
  const Vec3 facing = Object().Parent()->GetTransform().Position();
  const auto frameSeconds = static_cast<float>(GetClock().DeltaTime());
  GetPhysics().OverlapCircle(centre.XY(), blackHoleRadius, layerMask, suckedObjectColliders);
  for (const Ref<Collider2D>& entry : suckedObjectColliders) {
    if (Collider2D* collider = entry.Get()) {
      Pull(collider->Object(), centre, facing, swallowSpeed * frameSeconds);
    }
  }
  // Time is taken off after the pull, so the last frame still pulls before the hole ends.
  remainingLifeSpan -= frameSeconds;
  if (remainingLifeSpan <= 0) End();
}

// Adds to what is left instead of resetting it: with 3 seconds to go and a lifeSpan of 8, 11
// remain.
void BlackHoleController::AddMoreLifeSpan() { remainingLifeSpan += lifeSpan; }

void BlackHoleController::Pull(GameObject& pulled, Vec3 centre, Vec3 facing, float step) const {
  // Repeated every frame for every object in reach, since these components would otherwise move it
  // against the pull; those an object lacks are skipped.
  Disable<MeteorMovementController>(pulled);
  Disable<RicochetMeteorController>(pulled);
  Disable<TeleportationMeteorController>(pulled);
  Disable<StarMovementController>(pulled);
  Disable<BlueStarController>(pulled);
  Transform& transform = pulled.GetTransform();
  transform.SetPosition(MoveTowards(transform.Position(), centre, step));
  // Measured after the move, so the turn fits the new position.
  const Vec3 d = facing - transform.Position();
  if (Length(d) < kShortestFacing) return;
  // A faced point straight above gives 90 degrees, plus 90 makes 180, which turns the object's
  // down axis upwards to it.
  transform.SetRotation(RadiansToDegrees(std::atan2(d.y, d.x)) + kDownAxisDegrees);
}

void BlackHoleController::Release() const {
  for (const Ref<Collider2D>& entry : suckedObjectColliders) {
    Collider2D* collider = entry.Get();
    if (!collider) continue;
    GiveMotionBack(collider->Object());
  }
}

void BlackHoleController::End() {
  Release();
  // The end switches off the holder above; then only this object is left off and the
  // holder on again, so the next pickup's activation of this object starts a fresh hole.
  GameObject& holder = *Object().Parent();
  holder.SetActive(false);
  // Switched off while the holder is off too, so that the holder's return does not bring this
  // object back with it.
  Object().SetActive(false);
  holder.SetActive(true);
}

}  // namespace meteors
