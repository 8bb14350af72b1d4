#pragma once

#include <string>
#include <string_view>

#include "core/integer_variable.h"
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
//
// A phrase may hold a figure, "{0}" where the number goes ("Best {0}"); an empty phrase is
// the figure alone. The figure is a shared variable the text follows while it shows, or
// else what its owner last gave ShowFigure, 0 until then. A new figure makes no string:
// the text keeps room for the phrase and the longest number.
class LocalizedText : public Component {
 public:
  static constexpr std::string_view kFigureSlot = "{0}";

  static void Describe(TypeBuilder<LocalizedText>& type);

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  // Kept for when the text shows, if it is hidden now (a panel about to open).
  void ShowFigure(int figure);

  std::string phrase;
  IntegerVariable* figureVariable = nullptr;

 private:
  void Apply();
  void PutFigure();

  Ref<Text> text_;
  TextAnchor designedAlignment_ = TextAnchor::UpperLeft;
  std::string shownLanguage_;
  // The phrase in the shown language, slot and all.
  std::string format_;
  int figure_ = 0;
};

}  // namespace meteors
