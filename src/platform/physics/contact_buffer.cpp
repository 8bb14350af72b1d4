/*
 * Records each new pair of touching colliders once, until Take hands over the list. Box2D reports
 * through BeginContact, which works out the point and passes the pair to Add.
 */
#include "platform/physics/contact_buffer.h"

#include <algorithm>

#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_body.h"

namespace meteors {

void ContactBuffer::BeginContact(b2Contact* contact) {
  Collider2D& a = *ColliderOf(*contact->GetFixtureA());
  Collider2D& b = *ColliderOf(*contact->GetFixtureB());
  const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  Vec2 point;
  if (!trigger) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const int count = contact->GetManifold()->pointCount;
    for (int i = 0; i < count; ++i) {
      // Averages the contact points: two at x = 1 and x = 3 give 2.
      point = point + Vec2{manifold.points[i].x, manifold.points[i].y} * (1.0f / count);
    }
  }
  Add(a, b, point, trigger);
}

void ContactBuffer::Reserve(std::size_t events) {
  events_.reserve(events);
  taken_.reserve(events);
}

void ContactBuffer::Add(Collider2D& a, Collider2D& b, Vec2 point, bool trigger) {
  const bool seen = std::any_of(events_.begin(), events_.end(), [&](const Event& e) {
    return (e.a == &a && e.b == &b) || (e.a == &b && e.b == &a);
  });
  if (seen) return;
  // The side that entered the physics world first is served first.
  Collider2D& first = a.serial_ < b.serial_ ? a : b;
  Collider2D& second = &first == &a ? b : a;
  // The ids are stored beside the pointers so that delivery can check a collider is live before
  // touching it.
  events_.push_back({&first, first.LifetimeId(), &second, second.LifetimeId(), point, trigger});
}

const std::vector<ContactBuffer::Event>& ContactBuffer::Take() {
  // Swapping reuses both vectors' memory from step to step.
  taken_.swap(events_);
  events_.clear();
  return taken_;
}

}  // namespace meteors
