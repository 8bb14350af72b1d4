/*
 * Apply fetches the phrase for the current language into format_, sets the alignment and ends in
 * PutFigure, which rebuilds the visible text from format_ and the figure. OnFrame runs Apply when
 * the language has changed, and PutFigure alone when only the shared variable has. OnCreate must
 * come first, since it fetches the text and records the designed alignment.
 */
#include "screens/localized_text.h"

#include <charconv>

#include "platform/data/type_builder.h"
#include "platform/services/platform_services.h"
#include "platform/ui/text.h"

namespace meteors {

namespace {
const TypeRegistration<LocalizedText> registration;

// A sign and the digits of the longest int.
constexpr std::size_t kLongestFigure = 11;

bool IsRightToLeft(std::string_view language) { return language == Localization::kArabic; }

TextAnchor Mirrored(TextAnchor anchor) {
  const int horizontal = HorizontalPlace(anchor);
  // Anchors count three to a row: row 1, column 0 becomes 1 * 3 + 2 = 5, while a centred column
  // stays where it is.
  return static_cast<TextAnchor>(VerticalPlace(anchor) * 3 + (2 - horizontal));
}
}  // namespace

void LocalizedText::Describe(TypeBuilder<LocalizedText>& type) {
  type.Field<&LocalizedText::phrase>("phrase").Field<&LocalizedText::figureVariable>(
      "figureVariable");
  type.Requires<Text>();
}

void LocalizedText::OnCreate() {
  text_ = GetComponent<Text>();
  designedAlignment_ = text_->alignment;
}

void LocalizedText::OnEnable() { Apply(); }

void LocalizedText::OnFrame() {
  if (GetServices().GetLocalization().CurrentLanguage() != shownLanguage_) {
    Apply();
  } else if (figureVariable && figureVariable->IntegerValue() != figure_) {
    PutFigure();
  }
}

void LocalizedText::ShowFigure(int figure) {
  // Stored even while hidden, for OnEnable to show through Apply; a figureVariable, if set,
  // overwrites it in PutFigure.
  figure_ = figure;
  if (text_ && IsActiveAndEnabled()) PutFigure();
}

void LocalizedText::Apply() {
  const Localization& localization = GetServices().GetLocalization();
  shownLanguage_ = localization.CurrentLanguage();
  format_ = phrase.empty() ? std::string(kFigureSlot) : localization.Translate(phrase);
  text_->text.reserve(format_.size() + kLongestFigure);
  // Worked out from the designed alignment, not the current one, so repeated language changes
  // never mirror a mirrored value.
  text_->alignment =
      IsRightToLeft(shownLanguage_) ? Mirrored(designedAlignment_) : designedAlignment_;
  PutFigure();
}

void LocalizedText::PutFigure() {
  if (figureVariable) figure_ = figureVariable->IntegerValue();
  std::string& shown = text_->text;
  // Starting again from format_ brings back the slot that the previous figure replaced.
  shown.assign(format_);
  const std::size_t at = shown.find(kFigureSlot);
  if (at == std::string::npos) return;
  char digits[kLongestFigure];
  // std::to_chars writes no terminator, so -2147483648 fills all 11 characters exactly and the
  // length comes from the end pointer.
  const auto end = std::to_chars(digits, digits + kLongestFigure, figure_).ptr;
  shown.replace(at, kFigureSlot.size(), digits, static_cast<std::size_t>(end - digits));
}

}  // namespace meteors
