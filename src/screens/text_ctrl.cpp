#include "screens/text_ctrl.h"

#include <string>

#include "platform/data/type_builder.h"
#include "platform/ui/text.h"

namespace meteors {

namespace {
const ComponentRegistration<TextCtrl> registration("TextCtrl");
}  // namespace

void TextCtrl::Describe(TypeBuilder<TextCtrl>& type) { type.Field("mytxt", &TextCtrl::mytxt); }

void TextCtrl::OnFrame() { mytxt->SetText(std::string(kArabicLanguageName)); }

}  // namespace meteors
