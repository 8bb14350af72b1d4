#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/data/response.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;
class UiInput;

// A control that runs its click handlers when a touch that began on it ends on it.
//
// Decisions kept here:
//  - A click runs the handlers bound in data (onClick) first, in their order, then the
//    handlers added at run time, in the order they were added. The list is taken when
//    the click begins: every handler of it runs even if an earlier one destroys this
//    button or its whole menu, adds or removes handlers, or loads a scene; a call whose
//    target component is gone is skipped.
//  - RemoveRunTimeHandlers drops the run-time handlers only; the data-bound ones stay.
//  - A button that is not interactable, whose component is disabled, or whose object is
//    inactive in the hierarchy does not fire. It still takes the touches that land on it
//    (they do not fall through to what lies underneath).
//  - The look is the tint of the image on the button's own object: normalColor,
//    pressedColor while a finger holds it (and is over it), disabledColor when it is not
//    interactable. The tint multiplies the image's own colour, which stays as set.
//  - Copies (template copies) take the data fields, not the run-time handlers.
class Button : public Component {
 public:
  static void Describe(TypeBuilder<Button>& type);

  Button() = default;
  Button(const Button& other);
  // Reused memory is copied into anew, so that it too drops the run-time handlers.
  Button& operator=(const Button&) = delete;

  // Interactable, enabled and active in the hierarchy.
  bool IsPressable() const;
  bool IsPressed() const { return pressed_; }
  Color Tint() const;

  void AddClickHandler(std::function<void()> handler);
  // A call of a component's operation by name, with an optional fixed argument; it is
  // skipped once the component is gone. Throws std::invalid_argument when the operation
  // does not exist or does not take the argument.
  void AddClickHandler(Component& target, std::string_view operation,
                       Operation::Argument argument = {});
  void RemoveRunTimeHandlers();
  std::size_t RunTimeHandlerCount() const { return runTimeHandlers_.size(); }

  // Runs the click handlers now, whatever the button's state (the UI checks IsPressable
  // before it calls this for a touch).
  void Click();

  bool interactable = true;
  Response<> onClick;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

 private:
  friend class UiInput;

  std::vector<std::function<void()>> runTimeHandlers_;
  bool pressed_ = false;
};

}  // namespace meteors
