#pragma once

#include "platform/math/vec2.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;
class RectTransform;

// A vertical scrolling list: its object is the viewport, `content` the tall element inside
// it that moves. Everything under the viewport is clipped to the viewport's rectangle,
// for drawing and for touches alike.
//
// A touch that begins on a target inside the viewport (an item's button, or the viewport's
// own transparent image between items) drags the content once it has moved more than
// dragThreshold screen pixels from where it began; from then on it is a drag and presses
// no button. The content is pinned by its top edge (anchors and pivot at y 1) and its
// anchoredPosition.y is the scroll offset in reference pixels: 0 shows its top, the most
// shows its bottom edge at the viewport's bottom. The offset stays where the last drag
// left it, also while the list is hidden.
//
// A list shows that it scrolls: fadeAbove and fadeBelow, when set, are shown in each frame
// handler while some of the content lies beyond the viewport's top or bottom edge, and
// hidden while none does. While one shows, what the list draws fades out across that
// element's rows, from its side inside the viewport (drawn whole) to the viewport's edge
// (not drawn), over whatever lies behind (see UiFade): elements placed along the top and
// the bottom edge, as tall as the fades should be, that draw nothing themselves.
class ScrollRect : public Component {
 public:
  static void Describe(TypeBuilder<ScrollRect>& type);

  void OnFrame() override;

  // How far the content is scrolled down, in reference pixels.
  float Offset() const;
  // How far it can be, on a screen of that size: content height less viewport height, or 0.
  float MostOffset(Vec2 screenSize) const;
  // Moves the content up by a drag of `screenPixels` (y up) on a screen of that size,
  // within [0, MostOffset].
  void DragBy(float screenPixels, Vec2 screenSize);

  // Unset, nothing scrolls.
  Ref<RectTransform> content;
  float dragThreshold = 10;
  Ref<GameObject> fadeAbove;
  Ref<GameObject> fadeBelow;
};

}  // namespace meteors
