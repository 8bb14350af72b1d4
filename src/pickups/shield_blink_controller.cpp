/*
 * Sets the shield picture's alpha each frame from the seconds its ShieldController has left,
 * keeping no blink state of its own, so the two cannot drift apart.
 */
#include "pickups/shield_blink_controller.h"

#include "core/triangle_wave.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<ShieldBlinkController> registration;
}  // namespace

void ShieldBlinkController::Describe(TypeBuilder<ShieldBlinkController>& type) {
  // The lower limit keeps warningTime off zero, because OnFrame divides by it.
  type.Field<&ShieldBlinkController::warningTime>("warningTime")
      .Within(DataLimits::kSmallestDivisor, DataLimits::kSeconds)
      .Field<&ShieldBlinkController::firstBlinks>("firstBlinks")
      .Within(-DataLimits::kRate, DataLimits::kRate)
      .Field<&ShieldBlinkController::lastBlinks>("lastBlinks")
      .Within(-DataLimits::kRate, DataLimits::kRate)
      .Field<&ShieldBlinkController::dimAlpha>("dimAlpha")
      .Within(0, 1);
  type.Requires<ShieldController>().Requires<SpriteRenderer>();
}

void ShieldBlinkController::OnStart() {
  shield = GetComponent<ShieldController>();
  picture = GetComponent<SpriteRenderer>();
}

void ShieldBlinkController::OnFrame() {
  const float left = shield->currentLifeSpan;
  if (left >= warningTime) {
    // Written on every frame outside the warning, so a pickup that extends the time in mid-blink
    // brings the picture back to full.
    picture->color.a = 1;
    return;
  }
  // The blink rate rises linearly over the warning, so the phase is its integral.
  const float elapsed = warningTime - left;
  const float rateGain = (lastBlinks - firstBlinks) / warningTime;
  // With the defaults the gain is (6 - 2) / 2 = 2, so the phase is 3 blinks after 1 second and 8
  // at the end.
  const float phase = firstBlinks * elapsed + rateGain * elapsed * elapsed / 2;
  // Two units of the wave make one blink, starting bright.
  picture->color.a = 1 - (1 - dimAlpha) * TriangleWave(2 * phase);
}

}  // namespace meteors
