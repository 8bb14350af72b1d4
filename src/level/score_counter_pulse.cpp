/*
 * Compares the score with the one seen a frame earlier and restarts a short animation when it has
 * risen. Font size then follows half a sine wave while the colour returns from flashColor. Both
 * start from the look saved in OnStart, so a pulse cut short by another does not shift it.
 */
#include "level/score_counter_pulse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/time/clock.h"

namespace meteors {

namespace {

const TypeRegistration<ScoreCounterPulse> registration;

float Mix(float from, float to, float t) { return from + (to - from) * t; }

}  // namespace

void ScoreCounterPulse::Describe(TypeBuilder<ScoreCounterPulse>& type) {
  type.Field<&ScoreCounterPulse::currentScore>("currentScore")
      .Field<&ScoreCounterPulse::pulseSeconds>("pulseSeconds")
      .Within(DataLimits::kSmallestDivisor, DataLimits::kSeconds)
      .Field<&ScoreCounterPulse::growPixels>("growPixels")
      .Within(-DataLimits::kFontSize, DataLimits::kFontSize)
      .Field<&ScoreCounterPulse::stepPixels>("stepPixels")
      .Within(-DataLimits::kFontSize, DataLimits::kFontSize)
      .Field<&ScoreCounterPulse::flashColor>("flashColor")
      .Requires<Text>();
}

void ScoreCounterPulse::OnStart() {
  text = GetComponent<Text>();
  baseFontSize = text->fontSize;
  baseColor = text->color;
  shownScore = currentScore ? currentScore->IntegerValue() : 0;
  age = pulseSeconds;
}

void ScoreCounterPulse::OnFrame() {
  if (!currentScore) return;
  if (currentScore->IntegerValue() > shownScore) age = 0;
  // Stored after a fall too, so the next rise is measured from the lower score.
  shownScore = currentScore->IntegerValue();
  if (!IsPulsing()) return;
  age += static_cast<float>(GetClock().DeltaTime());
  // The last frame is held at 1, where the swell is about 0 and the colour is baseColor, so the
  // pulse ends on the designed look.
  const float t = std::min(age / pulseSeconds, 1.0f);
  const float swell = std::sin(std::numbers::pi_v<float> * t);
  const int step = std::max(stepPixels, 1);
  // With growPixels 8, a step of 4 and a swell of 0.6, 1.2 rounds to 1 and the text grows by 4.
  text->fontSize = baseFontSize + static_cast<int>(std::lround(growPixels * swell / step)) * step;
  text->color = {Mix(flashColor.r, baseColor.r, t), Mix(flashColor.g, baseColor.g, t),
                 Mix(flashColor.b, baseColor.b, t), baseColor.a};
}

}  // namespace meteors
