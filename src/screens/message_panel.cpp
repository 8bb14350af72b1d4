#include "screens/message_panel.h"

#include "platform/data/type_builder.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace meteors {

namespace {
const TypeRegistration<MessagePanel> registration;
}  // namespace

void MessagePanel::Describe(TypeBuilder<MessagePanel>& type) {
  // May stay unset on a panel whose text is fixed; SetMessage writes through it.
  type.Field<&MessagePanel::message>("message").Operation<&MessagePanel::Close>("Close");
}

MessagePanel& MessagePanel::Open(const Template& design, GameObject& parent) {
  GameObject& panel = parent.GetWorld()->Instantiate(design, std::nullopt, std::nullopt, &parent);
  return *panel.GetComponent<MessagePanel>();
}

void MessagePanel::SetMessage(std::string text) { message->SetText(std::move(text)); }

void MessagePanel::Close() { Object().GetWorld()->Destroy(Object()); }

}  // namespace meteors
