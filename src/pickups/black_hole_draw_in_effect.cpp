/*
 * Scales the first child of each object in the black hole's list by its distance from the centre.
 * Every frame clears the held marks, sets them again for the objects still listed, and then
 * restores and forgets the pictures left unmarked. The list belongs to the controller found at the
 * start, so this component makes no query of its own.
 */
#include "pickups/black_hole_draw_in_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"

namespace meteors {

namespace {

const TypeRegistration<BlackHoleDrawInEffect> registration;

}  // namespace

void BlackHoleDrawInEffect::Describe(TypeBuilder<BlackHoleDrawInEffect>& type) {
  type.Field<&BlackHoleDrawInEffect::smallestScale>("smallestScale")
      .Within(-DataLimits::kScale, DataLimits::kScale)
      .Requires<BlackHoleController>();
}

void BlackHoleDrawInEffect::OnStart() { blackHole = GetComponent<BlackHoleController>(); }

void BlackHoleDrawInEffect::OnFrame() {
  const Vec2 centre = GetTransform().Position().XY();
  for (ShrunkPicture& entry : shrunk_) entry.held = false;
  for (const Ref<Collider2D>& collider : blackHole->suckedObjectColliders) {
    if (!collider) continue;
    GameObject& pulled = collider->Object();
    GameObject* picture = pulled.Child(0);
    if (!picture) continue;
    ShrunkPicture& entry = Entry(*picture);
    entry.held = true;
    const Vec2 offset = pulled.GetTransform().Position().XY() - centre;
    // The clamp keeps an object whose collider reaches into the circle, but whose position lies
    // outside it, from growing. At 1.5 units of a radius of 3 this is 0.5, and a smallestScale of
    // 0.35 gives a factor of 0.675.
    const float reach = std::clamp(offset.Length() / blackHole->blackHoleRadius, 0.0f, 1.0f);
    picture->GetTransform().SetLocalScale(entry.ownScale *
                                          (smallestScale + (1 - smallestScale) * reach));
  }
  RestoreReleased();
}

void BlackHoleDrawInEffect::OnDisable() {
  for (ShrunkPicture& entry : shrunk_) entry.held = false;
  RestoreReleased();
}

BlackHoleDrawInEffect::ShrunkPicture& BlackHoleDrawInEffect::Entry(GameObject& picture) {
  for (ShrunkPicture& entry : shrunk_) {
    if (entry.picture == &picture) return entry;
  }
  // The own scale is read only here, before the first shrink; reading it again later would shrink
  // an already shrunk size.
  shrunk_.push_back({&picture, picture.GetTransform().LocalScale()});
  return shrunk_.back();
}

void BlackHoleDrawInEffect::RestoreReleased() {
  // The test also does the restoring: an unheld picture gets its scale back just before its entry
  // is erased, and one that no longer exists is simply dropped.
  std::erase_if(shrunk_, [](const ShrunkPicture& entry) {
    if (entry.held) return false;
    if (GameObject* picture = entry.picture.Get()) {
      picture->GetTransform().SetLocalScale(entry.ownScale);
    }
    return true;
  });
}

}  // namespace meteors
