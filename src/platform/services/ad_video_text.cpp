/*
 * Translates the phrase once, at creation, and from then on only puts a new number into a copy of
 * it. A phrase without the slot is written once and left alone.
 */
#include "platform/services/ad_video_text.h"

#include <cmath>

#include "platform/data/type_builder.h"
#include "platform/scene/game_object.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/localization.h"
#include "platform/ui/text.h"

namespace meteors {

namespace {
const TypeRegistration<AdVideoText> registration;
}  // namespace

void AdVideoText::Describe(TypeBuilder<AdVideoText>& type) {
  type.Field<&AdVideoText::phrase>("phrase");
}

void AdVideoText::OnCreate() {
  overlay_ = Object().GetComponentInParent<AdOverlay>();
  text_ = GetComponent<Text>();
  translated_ = overlay_->GetLocalization().Translate(phrase);
  slot_ = translated_.find(kSecondsSlot);
  if (slot_ == std::string::npos) text_->SetText(translated_);
  Follow();
}

void AdVideoText::OnFrame() { Follow(); }

void AdVideoText::Follow() {
  if (slot_ == std::string::npos) return;
  // The text changes once a second, not every frame.
  const int seconds = static_cast<int>(std::ceil(overlay_->SecondsLeft()));
  // Rounding up shows 4 for 3.2 seconds left. secondsShown_ starts at -1, so the first call writes
  // even a 0.
  if (seconds == secondsShown_) return;
  secondsShown_ = seconds;
  // A copy, because slot_ is an offset into translated_, which must keep its slot for the next
  // second.
  std::string shown = translated_;
  shown.replace(slot_, kSecondsSlot.size(), std::to_string(seconds));
  text_->SetText(std::move(shown));
}

}  // namespace meteors
