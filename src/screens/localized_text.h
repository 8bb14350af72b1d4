#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/text_anchor.h"

namespace meteors {

template <class T>
class TypeBuilder;
class Text;

// Shows a phrase of the phrase tables on the text of its own object, in the current
// language, and follows a change of language while it shows, so a menu relabels itself
// the moment the player picks another language. In a right-to-left language the text's
// horizontal alignment is mirrored (a left-aligned line starts at the right edge).
class LocalizedText : public Component {
 public:
  static void Describe(TypeBuilder<LocalizedText>& type);

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  std::string phrase;

 private:
  void Apply();

  Ref<Text> text_;
  TextAnchor designedAlignment_ = TextAnchor::UpperLeft;
  std::string shownLanguage_;
};

}  // namespace meteors
