/*
 * Describes a button's data fields, picks its tint and runs its click handlers. Both
 * AddClickHandler forms feed one run-time list, which Click runs after the data-bound calls.
 * pressed_ is only read here, to choose the tint.
 */
#include "platform/ui/button.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<Button> registration;
}  // namespace

void Button::Describe(TypeBuilder<Button>& type) {
  type.Field<&Button::interactable>("interactable")
      .Field<&Button::onClick>("onClick")
      .Field<&Button::normalColor>("normalColor")
      .Field<&Button::pressedColor>("pressedColor")
      .Field<&Button::disabledColor>("disabledColor");
}

// runTimeHandlers_ and pressed_ are left out, so a copy starts unpressed with an empty run-time
// list. A new data field must be added here by hand, or copies get its default.
Button::Button(const Button& other)
    : Component(other),
      interactable(other.interactable),
      onClick(other.onClick),
      normalColor(other.normalColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor) {}

bool Button::IsPressable() const { return interactable && IsActiveAndEnabled(); }

Color Button::Tint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Button::AddClickHandler(std::function<void()> handler) {
  runTimeHandlers_.push_back(std::move(handler));
}

void Button::AddClickHandler(Component& target, std::string_view operation,
                             Operation::Argument argument) {
  // AddResponseCall appends to a list, so a temporary one receives the single call, which then
  // moves into the handler.
  std::vector<ResponseCall> bound;
  AddResponseCall(bound, &target, nullptr, operation, std::move(argument), {});
  runTimeHandlers_.push_back([call = std::move(bound.front())] { call.Call({}); });
}

void Button::RemoveRunTimeHandlers() { runTimeHandlers_.clear(); }

void Button::Click() {
  // Copies: a handler may change either list or end this button.
  const std::vector<ResponseCall> bound = onClick.calls;
  const std::vector<std::function<void()>> added = runTimeHandlers_;
  for (const ResponseCall& call : bound) call.Call({});
  for (const auto& handler : added) handler();
}

}  // namespace meteors
