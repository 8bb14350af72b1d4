#pragma once

#include "platform/math/vec2.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_rect.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Where a UI element sits inside its parent's rectangle, in reference pixels of its canvas.
//  - anchorMin and anchorMax are fractions of the parent's rectangle (0 left or bottom,
//    1 right or top); equal anchors pin the element to one point, different ones
//    stretch it with the parent.
//  - sizeDelta is added to the size of the anchors' rectangle: with equal anchors it is
//    the element's size, with stretching anchors how much larger than that rectangle.
//  - pivot is the element's own reference point (fractions of its own size), and
//    anchoredPosition the offset of that point from the anchors' reference point.
//  - maxSize caps the size so found, per axis (0: no cap): an element stretched with a
//    wide screen stops growing there and stands at its pivot's place, so a list keeps a
//    width that reads well however wide the screen.
// The layout is always relative to the parent: re-parenting an element keeps these values,
// so it keeps its designed place in the new parent. The object's Transform plays no part
// in UI layout. An element without a RectTransform covers its parent's rectangle.
class RectTransform : public Component {
 public:
  static void Describe(TypeBuilder<RectTransform>& type);

  // This element's rectangle inside `parent`, both in screen pixels, with `scale` screen
  // pixels per reference pixel.
  UiRect Place(const UiRect& parent, float scale) const;

  // Stretches over the whole parent.
  void FillParent();

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  Vec2 maxSize;
};

}  // namespace meteors
