/*
 * Drives two text objects from the shared events of TutorialTrigger. OnCreate records both texts
 * as designed and hides them; it has to run before an event arrives, because Show, Hide and Place
 * work through those records. A scheduled outcome goes to Scheduled, which either drops it or
 * passes it to Show, and from then on OnFrame advances age_ and Place draws from it. Either runner
 * event leads to Hide.
 */
#include "tutorial/tutorial_outcome_controller.h"

#include <algorithm>

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/scene/game_object.h"
#include "platform/time/clock.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tutorial/tutorial_trigger.h"

namespace meteors {

namespace {
const TypeRegistration<TutorialOutcomeController> registration;
}  // namespace

void TutorialOutcomeController::Describe(TypeBuilder<TutorialOutcomeController>& type) {
  type.Field<&TutorialOutcomeController::passedMessage>("passedMessage")
      .Required()
      .TargetRequires<Text>()
      .Field<&TutorialOutcomeController::failedMessage>("failedMessage")
      .Required()
      .TargetRequires<Text>()
      .Field<&TutorialOutcomeController::fadeInSeconds>("fadeInSeconds")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&TutorialOutcomeController::risePixels>("risePixels")
      .Within(-DataLimits::kPixelExtent, DataLimits::kPixelExtent);
}

// Alpha and position are read before Place first changes them, so each fade is computed from the
// designed values and not from the last drawn ones. Without a RectTransform the text fades but
// does not move.
TutorialOutcomeController::Message TutorialOutcomeController::Designed(GameObject& object) {
  Message message;
  message.object = &object;
  message.text = object.GetComponent<Text>();
  message.rect = object.GetComponent<RectTransform>();
  message.alpha = message.text->color.a;
  if (message.rect) message.restPosition = message.rect->anchoredPosition;
  return message;
}

void TutorialOutcomeController::OnCreate() {
  passed_ = Designed(*passedMessage);
  failed_ = Designed(*failedMessage);
  Hide();
}

void TutorialOutcomeController::OnEnable() {
  TutorialTrigger::OutcomeScheduled.Add(
      this, [this](TutorialOutcome outcome, double due) { Scheduled(outcome, due); });
  TutorialTrigger::NextScenario.Add(this, [this] { Hide(); });
  TutorialTrigger::RestartScenario.Add(this, [this] { Hide(); });
}

// The events are static and outlive this component, and their handlers capture it, so they must go
// when it is disabled.
void TutorialOutcomeController::OnDisable() {
  TutorialTrigger::OutcomeScheduled.Remove(this);
  TutorialTrigger::NextScenario.Remove(this);
  TutorialTrigger::RestartScenario.Remove(this);
}

void TutorialOutcomeController::Scheduled(TutorialOutcome outcome, double due) {
  // Strictly earlier only: at the same moment the one scheduled first comes first.
  if (shown_ && due >= shownDue_) return;
  // With a text due at 12.0 showing, an outcome due at 11.5 replaces it and restarts the fade; one
  // due at 13.0 is dropped.
  shownDue_ = due;
  Show(outcome);
}

void TutorialOutcomeController::Show(TutorialOutcome outcome) {
  shown_ = outcome;
  passed_.object->SetActive(outcome == TutorialOutcome::Passed);
  failed_.object->SetActive(outcome == TutorialOutcome::Failed);
  age_ = 0;
  // Drawn at age 0 right away, so the text does not appear for a moment as its last fade left it.
  Place();
}

void TutorialOutcomeController::Hide() {
  // With shown_ empty, shownDue_ no longer counts, and the next outcome is taken whatever its due
  // time.
  shown_.reset();
  passed_.object->SetActive(false);
  failed_.object->SetActive(false);
}

void TutorialOutcomeController::OnFrame() {
  if (!shown_ || age_ >= fadeInSeconds) return;
  age_ += static_cast<float>(GetClock().UnscaledDeltaTime());
  Place();
}

void TutorialOutcomeController::Place() {
  Message& message = shown_ == TutorialOutcome::Passed ? passed_ : failed_;
  // A fade time of 0 or less puts the text in place at once and avoids the division; the cap holds
  // the last step, which may overshoot, at 1.
  const float in = fadeInSeconds > 0 ? std::min(age_ / fadeInSeconds, 1.0f) : 1;
  message.text->color.a = message.alpha * in;
  if (!message.rect) return;
  // Fast at first, then slowing: with the default 0.15 seconds and 24 pixels, age 0.075 gives in =
  // 0.5, half the alpha, eased = 0.75 and a y of 6 less than at rest.
  const float eased = 1 - (1 - in) * (1 - in);
  message.rect->anchoredPosition = {message.restPosition.x,
                                    message.restPosition.y - risePixels * (1 - eased)};
}

}  // namespace meteors
