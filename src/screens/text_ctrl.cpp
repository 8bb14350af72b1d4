/*
 * Writes the constant to the required label on every frame, so text set by other code lasts only
 * until the next OnFrame.
 */
#include "screens/text_ctrl.h"

#include <string>

#include "platform/data/type_builder.h"
#include "platform/ui/text.h"

namespace meteors {

namespace {
const TypeRegistration<TextCtrl> registration;
}  // namespace

void TextCtrl::Describe(TypeBuilder<TextCtrl>& type) {
  type.Field<&TextCtrl::mytxt>("mytxt").Required();
}

void TextCtrl::OnFrame() { mytxt->SetText(std::string(kArabicLanguageName)); }

}  // namespace meteors
