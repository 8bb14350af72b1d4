/*
 * Derives the burst's scale and alpha from its age on every frame, then hands the object back to
 * the pool, whose next use starts from age 0 through Restart.
 */
#include "pickups/star_collect_effect_controller.h"

#include <algorithm>

#include "core/game_pool_object_utility.h"
#include "platform/data/data_limits.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {
const TypeRegistration<StarCollectEffectController> registration;
}  // namespace

void StarCollectEffectController::Describe(TypeBuilder<StarCollectEffectController>& type) {
  // The lower limit keeps lifeTime off zero, the divisor in OnFrame.
  type.Field<&StarCollectEffectController::lifeTime>("lifeTime")
      .Within(DataLimits::kSmallestDivisor, DataLimits::kSeconds)
      .Field<&StarCollectEffectController::startScale>("startScale")
      .Within(-DataLimits::kScale, DataLimits::kScale)
      .Field<&StarCollectEffectController::endScale>("endScale")
      .Within(-DataLimits::kScale, DataLimits::kScale);
  type.Requires<SpriteRenderer>();
}

void StarCollectEffectController::OnStart() { picture = GetComponent<SpriteRenderer>(); }

void StarCollectEffectController::OnFrame() {
  age += static_cast<float>(GetClock().DeltaTime());
  // Capped at 1, so a long last frame can neither overshoot endScale nor push alpha below 0. With
  // the defaults, 0.2 of 0.4 seconds gives scale 1.1 and alpha 0.5.
  const float progress = std::min(age / lifeTime, 1.0f);
  const float scale = startScale + (endScale - startScale) * progress;
  GetTransform().SetLocalScale({scale, scale, 1});
  picture->color.a = 1 - progress;
  if (progress >= 1) GamePoolObjectUtility::Destroy(Object());
}

}  // namespace meteors
