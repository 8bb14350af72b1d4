/*
 * Finds sensors that a bullet passes over between the two ends of a sub-step. Begin must run
 * before the world moves the bodies and Finish after it, since the path is the difference between
 * the stored transform and the current one. Finish narrows the search by bounding boxes, then
 * casts shapes and adds each hit to the contact buffer.
 */
#include "platform/physics/trigger_sweep.h"

#include <box2d/b2_distance.h>

#include "platform/physics/contact_buffer.h"
#include "platform/physics/physics_body.h"

namespace meteors {

namespace {

class FixtureCollector : public b2QueryCallback {
 public:
  explicit FixtureCollector(std::vector<b2Fixture*>& out) : out_(out) {}
  bool ReportFixture(b2Fixture* fixture) override {
    out_.push_back(fixture);
    // True keeps the query going; false would end it at this fixture.
    return true;
  }

 private:
  std::vector<b2Fixture*>& out_;
};

b2AABB SweptBox(const b2Shape& shape, const b2Transform& from, const b2Transform& to) {
  b2AABB start, end, both;
  shape.ComputeAABB(&start, from, 0);
  shape.ComputeAABB(&end, to, 0);
  both.Combine(start, end);
  return both;
}

}  // namespace

void TriggerSweep::Reserve(std::size_t bodies) {
  starts_.reserve(bodies);
  candidates_.reserve(bodies);
}

void TriggerSweep::Begin(std::span<b2Body* const> bullets) {
  starts_.clear();
  for (b2Body* body : bullets) starts_.emplace_back(body, body->GetTransform());
}

// A body that is not among the bullets gets its current transform, so Finish treats it as standing
// still at its end pose.
b2Transform TriggerSweep::StartOf(const b2Body& body) const {
  for (const auto& [started, transform] : starts_) {
    if (started == &body) return transform;
  }
  return body.GetTransform();
}

void TriggerSweep::Finish(b2World& world, b2ContactFilter& filter, ContactBuffer& events) {
  for (const auto& [body, start] : starts_) {
    const b2Transform end = body->GetTransform();
    const b2Vec2 travel = end.p - start.p;
    // A bullet that only turned has no path to cast along.
    if (travel.x == 0 && travel.y == 0) continue;
    for (b2Fixture* own = body->GetFixtureList(); own; own = own->GetNext()) {
      const b2Shape& ownShape = *own->GetShape();
      candidates_.clear();
      FixtureCollector collector(candidates_);
      world.QueryAABB(&collector, SweptBox(ownShape, start, end));
      for (b2Fixture* other : candidates_) {
        b2Body& otherBody = *other->GetBody();
        // Pairs of two solid fixtures are skipped: one side must be a sensor.
        if (&otherBody == body || (!own->IsSensor() && !other->IsSensor())) continue;
        if (!filter.ShouldCollide(own, other)) continue;
        const b2Shape& otherShape = *other->GetShape();
        const b2Transform otherStart = StartOf(otherBody);
        const b2Transform otherEnd = otherBody.GetTransform();
        if (b2TestOverlap(&ownShape, 0, &otherShape, 0, start, otherStart) ||
            b2TestOverlap(&ownShape, 0, &otherShape, 0, end, otherEnd)) {
          continue;
        }
        b2ShapeCastInput input;
        input.proxyA.Set(&otherShape, 0);
        input.proxyB.Set(&ownShape, 0);
        input.transformA = otherStart;
        input.transformB = start;
        // The cast holds the other shape still and moves the bullet by the relative travel: 1.5
        // units against a trigger that moved 0.5 the same way gives 1. Both shapes keep their
        // starting angle.
        input.translationB = travel - (otherEnd.p - otherStart.p);
        b2ShapeCastOutput output;
        if (b2ShapeCast(&output, &input)) {
          events.Add(*ColliderOf(*own), *ColliderOf(*other), {output.point.x, output.point.y},
                     true);
        }
      }
    }
  }
}

}  // namespace meteors
