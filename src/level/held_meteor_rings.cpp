/*
 * Keeps a set of ring sprites made at creation and places one over each meteor passed to Hold. A
 * ring's alpha carries its state: Hold sets it to 1, OnFrame keeps it there while the meteor is
 * held and then lowers it to 0, where the ring rests until it is taken again. Whether a meteor is
 * still held is read each frame from its touch controller, so a release needs no call here.
 */
#include "level/held_meteor_rings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "level/effect_sprite.h"
#include "meteors/meteor_touch_controller.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {

const TypeRegistration<HeldMeteorRings> registration;

}  // namespace

void HeldMeteorRings::Describe(TypeBuilder<HeldMeteorRings>& type) {
  type.Field<&HeldMeteorRings::ringSprite>("ringSprite")
      .Field<&HeldMeteorRings::ringColor>("ringColor")
      .Field<&HeldMeteorRings::ringCount>("ringCount")
      .Within(0, DataLimits::kEffectCopies)
      .Field<&HeldMeteorRings::sizePerScale>("sizePerScale")
      .Within(0, DataLimits::kWorldExtent)
      .Field<&HeldMeteorRings::breathe>("breathe")
      .Within(-DataLimits::kScale, DataLimits::kScale)
      .Field<&HeldMeteorRings::breathsPerSecond>("breathsPerSecond")
      .Within(-DataLimits::kRate, DataLimits::kRate)
      .Field<&HeldMeteorRings::fadeSeconds>("fadeSeconds")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&HeldMeteorRings::sortingOrder>("sortingOrder")
      .Within(-DataLimits::kSortingOrder, DataLimits::kSortingOrder);
}

void HeldMeteorRings::OnCreate() {
  Singleton::OnCreate();
  for (int i = 0; i < ringCount; ++i) {
    rings.emplace_back().picture =
        &EffectSprite::Make(Object(), "Ring", ringSprite, ringColor, sortingOrder);
  }
}

void HeldMeteorRings::Hold(GameObject& meteor) {
  // With a ring count of 0, the search below would yield the end iterator, which must not be
  // dereferenced.
  if (rings.empty()) return;
  // A meteor held again while its ring still follows it keeps that ring instead of getting a
  // second one.
  auto ring = std::find_if(rings.begin(), rings.end(),
                           [&](const Ring& r) { return r.meteor.Get() == &meteor; });
  if (ring == rings.end()) {
    // The faintest ring is taken, so a resting one at 0 goes before one that is still fading. When
    // all are in use at 1, the tie goes to the first, which leaves its meteor for the new one.
    ring = std::min_element(rings.begin(), rings.end(),
                            [](const Ring& a, const Ring& b) { return a.alpha < b.alpha; });
  }
  ring->meteor = &meteor;
  ring->age = 0;
  ring->alpha = 1;
  // Drawn at once, so the ring sits on the meteor before the next OnFrame. At age 0 the sine is 0
  // and the size is neutral.
  Draw(*ring);
}

void HeldMeteorRings::OnFrame() {
  const auto delta = static_cast<float>(GetClock().DeltaTime());
  for (Ring& ring : rings) {
    if (ring.alpha <= 0) continue;
    ring.age += delta;
    // Draw dereferences the ring's meteor, so this check has to come first.
    if (IsStillHeld(ring)) {
      Draw(ring);
      continue;
    }
    // Let go, the ring stays where the meteor was held and fades there.
    ring.meteor = nullptr;
    // At 0.12 seconds of fading, a frame of 0.03 seconds takes off 0.25, so the ring is gone in
    // about four frames. A fade time of zero or less removes it in one step and avoids the
    // division.
    const float step = fadeSeconds > 0 ? delta / fadeSeconds : 1;
    ring.alpha = std::max(ring.alpha - step, 0.0f);
    ring.picture->color.a = ringColor.a * ring.alpha;
  }
}

bool HeldMeteorRings::IsStillHeld(const Ring& ring) {
  const GameObject* meteor = ring.meteor.Get();
  if (!meteor || !meteor->ActiveInHierarchy()) return false;
  const auto* touch = meteor->GetComponent<MeteorTouchController>();
  return touch && touch->isHoldMeteor;
}

void HeldMeteorRings::Draw(Ring& ring) const {
  const Transform& meteor = ring.meteor->GetTransform();
  // With the defaults, the sine peaks at an age of 0.125 seconds, giving 1.06; a meteor of scale 1
  // then has a ring of 6.5 * 1.06 = 6.89.
  const float breath =
      1 + breathe * std::sin(2 * std::numbers::pi_v<float> * breathsPerSecond * ring.age);
  const float size = meteor.LossyScale().x * sizePerScale * breath;
  Transform& transform = ring.picture->GetTransform();
  transform.SetPosition({meteor.Position().x, meteor.Position().y, 0});
  transform.SetLocalScale({size, size, 1});
  ring.picture->color.a = ringColor.a * ring.alpha;
}

int HeldMeteorRings::VisibleCount() const {
  // Judged by the drawn alpha, so rings still fading after a release are counted too.
  return static_cast<int>(std::count_if(rings.begin(), rings.end(),
                                        [](const Ring& r) { return r.picture->color.a > 0; }));
}

}  // namespace meteors
