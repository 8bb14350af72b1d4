#pragma once

#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;
class GameObject;
class Template;

// A panel laid over a screen to show the player a page (the privacy policy when no
// browser opens it), closed by its close control. It sits on the root of its template.
class MessagePanel : public Component {
 public:
  static void Describe(TypeBuilder<MessagePanel>& type);

  // A copy of `design` as the last child of `parent`, drawn over everything else there.
  static MessagePanel& Open(const Template& design, GameObject& parent);

  void Close();
};

}  // namespace meteors
