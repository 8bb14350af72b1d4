#pragma once

#include "platform/math/color.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Draws a sprite stretched over its element's rectangle, multiplied by `color`; without a
// sprite it fills the rectangle with the colour (a panel's backdrop). A button's look is
// the image on the button's own object, tinted by the button's state.
//
// raycastTarget: the image takes touches that begin on it, so that a panel stops touches
// from reaching the buttons under it and the game. Turn it off for decorations.
class Image : public Component {
 public:
  static void Describe(TypeBuilder<Image>& type);

  void SetSprite(Sprite picture) { sprite = std::move(picture); }

  Sprite sprite;
  Color color = Color::White();
  bool raycastTarget = true;
  // Draws the picture as large as fits, centred, with its own proportions.
  bool preserveAspect = false;
};

}  // namespace meteors
