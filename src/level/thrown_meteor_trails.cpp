/*
 * Keeps a fixed set of streak sprites and places each between two world points, a head and a tail.
 * Follow claims a slot and sets both points on the meteor; physics steps and frames then move the
 * head along while the tail lags behind. A slot's alpha is also its state: above 0 it is in use,
 * at 0 the updates skip it and Follow may take it first. Once the meteor is no longer thrown,
 * OnFrame closes the tail onto the head and lowers alpha to 0. The slots are made in OnCreate, so
 * before that Follow does nothing.
 */
#include "level/thrown_meteor_trails.h"

#include <algorithm>

#include "core/game_names.h"
#include "level/effect_sprite.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {

const TypeRegistration<ThrownMeteorTrails> registration;

Vec2 PlaceOf(const GameObject& object) { return object.GetTransform().Position().XY(); }

}  // namespace

void ThrownMeteorTrails::Describe(TypeBuilder<ThrownMeteorTrails>& type) {
  type.Field<&ThrownMeteorTrails::trailSprite>("trailSprite")
      .Field<&ThrownMeteorTrails::trailColor>("trailColor")
      .Field<&ThrownMeteorTrails::trailCount>("trailCount")
      .Within(0, DataLimits::kEffectCopies)
      .Field<&ThrownMeteorTrails::maxLength>("maxLength")
      .Within(0, DataLimits::kWorldExtent)
      .Field<&ThrownMeteorTrails::widthPerScale>("widthPerScale")
      .Within(0, DataLimits::kWorldExtent)
      .Field<&ThrownMeteorTrails::fadeSeconds>("fadeSeconds")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&ThrownMeteorTrails::sortingOrder>("sortingOrder")
      .Within(-DataLimits::kSortingOrder, DataLimits::kSortingOrder);
}

void ThrownMeteorTrails::OnCreate() {
  Singleton::OnCreate();
  for (int i = 0; i < trailCount; ++i) {
    trails.emplace_back().streak =
        &EffectSprite::Make(Object(), "Trail", trailSprite, trailColor, sortingOrder);
  }
}

void ThrownMeteorTrails::Follow(GameObject& meteor) {
  if (trails.empty()) return;
  // A meteor that still has a streak restarts it, so no second slot is spent on the same meteor.
  auto trail = std::find_if(trails.begin(), trails.end(),
                            [&](const Trail& t) { return t.meteor.Get() == &meteor; });
  if (trail == trails.end()) {
    // Free slots have alpha 0 and so go first; with none free the most faded streak is taken over,
    // and on a tie the earliest in the list.
    trail = std::min_element(trails.begin(), trails.end(),
                             [](const Trail& a, const Trail& b) { return a.alpha < b.alpha; });
  }
  trail->meteor = &meteor;
  trail->head = trail->tail = PlaceOf(meteor);
  // Measured once, at the throw: a world scale of 0.25 with the default factor gives 0.25 * 4 = 1.
  trail->width = meteor.GetTransform().LossyScale().x * widthPerScale;
  trail->alpha = 1;
  Draw(*trail);
}

void ThrownMeteorTrails::OnFrame() {
  const auto delta = static_cast<float>(GetClock().DeltaTime());
  for (Trail& trail : trails) {
    if (trail.alpha <= 0) continue;
    if (IsStillThrown(trail)) {
      Advance(trail);
    } else {
      // Put away where it struck, the meteor still marks the end of its path: one that broke
      // in the very step it was thrown in has left no other trace of it.
      if (trail.meteor) Advance(trail);
      // Forgetting the meteor lets the streak fade where it is, even if the pool hands the same
      // object out again meanwhile.
      trail.meteor = nullptr;
      // With 0.18 s to fade, a 0.06 s frame gives a step of 1/3: alpha goes 1, 2/3, 1/3, 0, while
      // the tail covers a third of the gap still left each time. A fade time of 0 or less ends the
      // streak in this frame.
      const float step = fadeSeconds > 0 ? std::min(delta / fadeSeconds, 1.0f) : 1;
      trail.tail = trail.tail + (trail.head - trail.tail) * step;
      trail.alpha = std::max(trail.alpha - step, 0.0f);
    }
    Draw(trail);
  }
}

// Moves the points only; the sprite catches up at the next OnFrame.
void ThrownMeteorTrails::OnPhysicsStep() {
  for (Trail& trail : trails) {
    if (trail.alpha > 0 && IsStillThrown(trail)) Advance(trail);
  }
}

// Needs a live meteor. The tail stays at the throw point until the gap passes maxLength, then is
// dragged: tail (0, 0), head (0, 5) and a limit of 3.5 put the tail at (0, 1.5).
void ThrownMeteorTrails::Advance(Trail& trail) const {
  trail.head = PlaceOf(*trail.meteor);
  const Vec2 behind = trail.tail - trail.head;
  if (behind.Length() > maxLength) trail.tail = trail.head + behind.Normalized() * maxLength;
}

// A destroyed meteor, one put away inactive and one moved to another layer all count as no longer
// thrown.
bool ThrownMeteorTrails::IsStillThrown(const Trail& trail) const {
  const GameObject* meteor = trail.meteor.Get();
  return meteor && meteor->ActiveInHierarchy() && meteor->CompareLayer(GameLayers::kThrownMeteor);
}

void ThrownMeteorTrails::Draw(Trail& trail) const {
  Transform& transform = trail.streak->GetTransform();
  const Vec2 along = trail.head - trail.tail;
  const float length = along.Length();
  transform.SetPosition({(trail.head.x + trail.tail.x) / 2, (trail.head.y + trail.tail.y) / 2, 0});
  // The picture's bright end is its top: up points from the tail to the head.
  transform.PointUpAwayFrom(-along);
  transform.SetLocalScale({trail.width, length, 1});
  // Without length there is no direction to show, so the streak stays hidden until the meteor has
  // moved.
  trail.streak->color.a = length > 0 ? trailColor.a * trail.alpha : 0;
}

// Counts by the drawn colour, so a meteor followed but not yet moved is left out.
int ThrownMeteorTrails::VisibleCount() const {
  return static_cast<int>(std::count_if(trails.begin(), trails.end(),
                                        [](const Trail& t) { return t.streak->color.a > 0; }));
}

}  // namespace meteors
