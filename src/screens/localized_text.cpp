#include "screens/localized_text.h"

#include "platform/data/type_builder.h"
#include "platform/services/platform_services.h"
#include "platform/ui/text.h"

namespace meteors {

namespace {
const TypeRegistration<LocalizedText> registration;

bool IsRightToLeft(std::string_view language) { return language == Localization::kArabic; }

TextAnchor Mirrored(TextAnchor anchor) {
  const int horizontal = HorizontalPlace(anchor);
  return static_cast<TextAnchor>(VerticalPlace(anchor) * 3 + (2 - horizontal));
}
}  // namespace

void LocalizedText::Describe(TypeBuilder<LocalizedText>& type) {
  type.Field<&LocalizedText::phrase>("phrase");
  type.Requires<Text>();
}

void LocalizedText::OnCreate() {
  text_ = GetComponent<Text>();
  designedAlignment_ = text_->alignment;
}

void LocalizedText::OnEnable() { Apply(); }

void LocalizedText::OnFrame() {
  if (GetServices().GetLocalization().CurrentLanguage() != shownLanguage_) Apply();
}

void LocalizedText::Apply() {
  const Localization& localization = GetServices().GetLocalization();
  shownLanguage_ = localization.CurrentLanguage();
  text_->SetText(localization.Translate(phrase));
  text_->alignment =
      IsRightToLeft(shownLanguage_) ? Mirrored(designedAlignment_) : designedAlignment_;
}

}  // namespace meteors
