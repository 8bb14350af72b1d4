#pragma once

#include <box2d/box2d.h>

#include <span>
#include <utility>
#include <vector>

namespace meteors {

class ContactBuffer;

// Box2D's continuous collision stops bullets at solid shapes but passes through sensors,
// so a fast body can jump over a small trigger area between two sub-steps. This casts
// the bullets' shapes along their path through each sub-step and reports the trigger
// areas they crossed without overlapping them at either end (the overlapping ones Box2D
// reports itself).
class TriggerSweep {
 public:
  // Remembers where the bullets stand before a sub-step. They come in the order of the
  // world's body list, which is the order of the reports.
  void Begin(std::span<b2Body* const> bullets);
  void Finish(b2World& world, b2ContactFilter& filter, ContactBuffer& events);
  // Room for a world of that many bodies.
  void Reserve(std::size_t bodies);

 private:
  b2Transform StartOf(const b2Body& body) const;

  std::vector<std::pair<b2Body*, b2Transform>> starts_;
  std::vector<b2Fixture*> candidates_;
};

}  // namespace meteors
