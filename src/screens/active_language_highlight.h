#pragma once

#include <string>

#include "platform/math/color.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;
class Image;
class Text;

// Marks a language button while its language is the one in use: the button's own image
// shows activeSprite and its label activeLabelColor, otherwise the inactive pair. It follows
// a change of language at once, whoever makes it.
class ActiveLanguageHighlight : public Component {
 public:
  static void Describe(TypeBuilder<ActiveLanguageHighlight>& type);

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  // Empty matches no language: the inactive look stays.
  std::string language;
  Sprite activeSprite;
  Sprite inactiveSprite;
  Ref<Text> label;
  Color activeLabelColor = Color::White();
  Color inactiveLabelColor = Color::White();

 private:
  void Apply();

  Ref<Image> image_;
  std::string shownLanguage_;
};

}  // namespace meteors
