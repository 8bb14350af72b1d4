#pragma once

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;
class Text;

// Keeps the Arabic language's own name on a label, in Arabic, whatever else writes to it.
class TextCtrl : public Component {
 public:
  // "The Arabic language", written in Arabic, and a space.
  static constexpr std::string_view kArabicLanguageName = "اللغة العربية ";

  static void Describe(TypeBuilder<TextCtrl>& type);

  void OnFrame() override;

  Ref<Text> mytxt;
};

}  // namespace meteors
