#include "tutorial/tutorial_outcome_controller.h"

#include <algorithm>

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/services/localization.h"
#include "platform/services/platform_services.h"
#include "platform/time/clock.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tutorial/tutorial_trigger.h"

namespace meteors {

namespace {
const TypeRegistration<TutorialOutcomeController> registration;
}  // namespace

void TutorialOutcomeController::Describe(TypeBuilder<TutorialOutcomeController>& type) {
  type.Field<&TutorialOutcomeController::passedPhrase>("passedPhrase")
      .Field<&TutorialOutcomeController::failedPhrase>("failedPhrase")
      .Field<&TutorialOutcomeController::passedColor>("passedColor")
      .Field<&TutorialOutcomeController::failedColor>("failedColor")
      .Field<&TutorialOutcomeController::fadeInSeconds>("fadeInSeconds")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&TutorialOutcomeController::risePixels>("risePixels")
      .Within(-DataLimits::kPixelExtent, DataLimits::kPixelExtent)
      .Requires<Text>();
}

void TutorialOutcomeController::OnCreate() {
  text_ = GetComponent<Text>();
  rect_ = GetComponent<RectTransform>();
  if (rect_) restPosition_ = rect_->anchoredPosition;
  const Localization& localization = PlatformServices::Current().GetLocalization();
  passedText_ = localization.Translate(passedPhrase);
  failedText_ = localization.Translate(failedPhrase);
  text_->text.reserve(std::max(passedText_.size(), failedText_.size()));
  Hide();
}

void TutorialOutcomeController::OnEnable() {
  TutorialTrigger::OutcomeScheduled.Add(
      this, [this](TutorialOutcome outcome, double due) { Scheduled(outcome, due); });
  TutorialTrigger::NextScenario.Add(this, [this] { Hide(); });
  TutorialTrigger::RestartScenario.Add(this, [this] { Hide(); });
}

void TutorialOutcomeController::OnDisable() {
  TutorialTrigger::OutcomeScheduled.Remove(this);
  TutorialTrigger::NextScenario.Remove(this);
  TutorialTrigger::RestartScenario.Remove(this);
}

void TutorialOutcomeController::Scheduled(TutorialOutcome outcome, double due) {
  // Strictly earlier only: at the same moment the one scheduled first comes first.
  if (shown_ && due >= shownDue_) return;
  shownDue_ = due;
  Show(outcome);
}

void TutorialOutcomeController::Show(TutorialOutcome outcome) {
  const bool passed = outcome == TutorialOutcome::Passed;
  shown_ = outcome;
  text_->text.assign(passed ? passedText_ : failedText_);
  text_->color = passed ? passedColor : failedColor;
  age_ = 0;
  Place();
}

void TutorialOutcomeController::Hide() {
  shown_.reset();
  text_->text.clear();
}

void TutorialOutcomeController::OnFrame() {
  if (!shown_ || age_ >= fadeInSeconds) return;
  age_ += static_cast<float>(GetClock().UnscaledDeltaTime());
  Place();
}

void TutorialOutcomeController::Place() const {
  const float in = fadeInSeconds > 0 ? std::min(age_ / fadeInSeconds, 1.0f) : 1;
  text_->color.a = (shown_ == TutorialOutcome::Passed ? passedColor : failedColor).a * in;
  if (!rect_) return;
  const float eased = 1 - (1 - in) * (1 - in);
  rect_->anchoredPosition = {restPosition_.x, restPosition_.y - risePixels * (1 - eased)};
}

}  // namespace meteors
