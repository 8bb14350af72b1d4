/*
 * Open instantiates a design under the given parent and returns the panel component of the copy;
 * Close destroys the whole object, so the returned reference must not be used after it.
 */
#include "screens/message_panel.h"

#include "platform/data/type_builder.h"
#include "platform/scene/world.h"

namespace meteors {

namespace {
const TypeRegistration<MessagePanel> registration;
}  // namespace

void MessagePanel::Describe(TypeBuilder<MessagePanel>& type) {
  type.Operation<&MessagePanel::Close>("Close");
}

MessagePanel& MessagePanel::Open(const Template& design, GameObject& parent) {
  GameObject& panel = parent.GetWorld()->Instantiate(design, std::nullopt, std::nullopt, &parent);
  // The design must carry a MessagePanel on its root, since the result is dereferenced directly.
  return *panel.GetComponent<MessagePanel>();
}

void MessagePanel::Close() { Object().GetWorld()->Destroy(Object()); }

}  // namespace meteors
