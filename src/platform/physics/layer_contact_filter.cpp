/*
 * Turns a layer number into Box2D filter bits, and lets two fixtures meet only when their bits
 * agree and their objects differ.
 */
#include "platform/physics/layer_contact_filter.h"

#include <limits>

#include "platform/physics/physics_body.h"
#include "platform/scene/tags_and_layers.h"

namespace meteors {

namespace {

using Bits = decltype(b2Filter::categoryBits);
static_assert(TagsAndLayers::kMaxLayers <= std::numeric_limits<Bits>::digits,
              "a fixture's category bits carry one bit per layer");

// Relies on each body's user data pointing to its PhysicsBody, which PhysicsWorld::NewBody sets.
const GameObject* ObjectOf(b2Fixture& fixture) {
  return reinterpret_cast<const PhysicsBody*>(fixture.GetBody()->GetUserData().pointer)->object;
}

}  // namespace

b2Filter LayerContactFilter::FilterFor(int layer) {
  b2Filter filter;
  const bool known = layer >= 0 && layer < TagsAndLayers::kMaxLayers;
  // Layer 3 gives 1 << 3 = 8; with 0 the test in ShouldCollide fails against whatever mask the
  // other has.
  filter.categoryBits = known ? static_cast<Bits>(1u << layer) : 0;
  filter.maskBits = static_cast<Bits>(TagsAndLayers::CollisionMask(layer));
  return filter;
}

bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const b2Filter& first = a->GetFilterData();
  const b2Filter& second = b->GetFilterData();
  if ((first.categoryBits & second.maskBits) == 0 || (first.maskBits & second.categoryBits) == 0) {
    return false;
  }
  return ObjectOf(*a) != ObjectOf(*b);
}

}  // namespace meteors
