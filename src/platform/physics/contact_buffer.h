#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "platform/base/lifetime.h"
#include "platform/math/vec2.h"

namespace meteors {

class Collider2D;

// Collects the begin events of a physics step. It only records: no game code runs inside
// Box2D's callbacks; the physics world hands the events out once the step is over.
class ContactBuffer : public b2ContactListener {
 public:
  // `a` is the collider that entered the physics world first.
  struct Event {
    Collider2D* a;
    LifetimeTable::Id aId;
    Collider2D* b;
    LifetimeTable::Id bId;
    Vec2 point;  // solid contacts only
    bool trigger;
  };

  void BeginContact(b2Contact* contact) override;
  // A pair begins at most once per step, though sub-steps or a sweep may see it twice.
  void Add(Collider2D& a, Collider2D& b, Vec2 point, bool trigger);
  // The step's events in the order they happened, to deliver; the buffer starts afresh.
  // The list stays valid until the next Take.
  const std::vector<Event>& Take();
  // Room for that many events in a step.
  void Reserve(std::size_t events);

 private:
  std::vector<Event> events_;
  std::vector<Event> taken_;
};

}  // namespace meteors
