/*
 * Compares the button's language with the localization service's current one and sets image and
 * label to match. Apply keeps the language it last drew for in shownLanguage_, and OnFrame polls
 * the service and calls Apply only when the two differ, so no change event is needed and frames
 * without a change set nothing.
 */
#include "screens/active_language_highlight.h"

#include "platform/data/type_builder.h"
#include "platform/services/platform_services.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace meteors {

namespace {
const TypeRegistration<ActiveLanguageHighlight> registration;
}  // namespace

void ActiveLanguageHighlight::Describe(TypeBuilder<ActiveLanguageHighlight>& type) {
  type.Field<&ActiveLanguageHighlight::language>("language")
      .Field<&ActiveLanguageHighlight::activeSprite>("activeSprite")
      .Field<&ActiveLanguageHighlight::inactiveSprite>("inactiveSprite")
      .Field<&ActiveLanguageHighlight::label>("label")
      .Required()
      .Requires<Image>()
      .Field<&ActiveLanguageHighlight::activeLabelColor>("activeLabelColor")
      .Field<&ActiveLanguageHighlight::inactiveLabelColor>("inactiveLabelColor");
}

void ActiveLanguageHighlight::OnCreate() { image_ = GetComponent<Image>(); }

// Apply uses image_, so OnCreate has to run first.
void ActiveLanguageHighlight::OnEnable() { Apply(); }

void ActiveLanguageHighlight::OnFrame() {
  if (GetServices().GetLocalization().CurrentLanguage() != shownLanguage_) Apply();
}

void ActiveLanguageHighlight::Apply() {
  // Stored even if the look stays inactive: on a "de" button, a change from "en" to "fr" costs one
  // Apply, not one per frame.
  shownLanguage_ = GetServices().GetLocalization().CurrentLanguage();
  const bool active = shownLanguage_ == language;
  image_->SetSprite(active ? activeSprite : inactiveSprite);
  label->color = active ? activeLabelColor : inactiveLabelColor;
}

}  // namespace meteors
