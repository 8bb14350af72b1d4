#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;
class GameObject;
class Template;
class Text;

// A panel laid over a screen to tell the player something (the privacy policy, an address
// that could not be opened), closed by its close control or by the screen's back key. It
// sits on the root of its template; `message`, when set, is the text a caller fills in.
class MessagePanel : public Component {
 public:
  static void Describe(TypeBuilder<MessagePanel>& type);

  // A copy of `design` as the last child of `parent`, drawn over everything else there.
  static MessagePanel& Open(const Template& design, GameObject& parent);

  void SetMessage(std::string text);
  void Close();

  Ref<Text> message;
};

}  // namespace meteors
