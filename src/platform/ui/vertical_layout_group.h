#pragma once

#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Stacks the active children of its object from the top down, each at its own height
// (sizeDelta.y), `spacing` reference pixels apart, and gives the object the height of the
// whole stack plus `paddingTop` and `paddingBottom` (its own vertical anchors are meant to
// be equal, so that sizeDelta.y is its height): a list whose entries are placed by
// their order alone, so that adding one is adding a child. A child keeps its horizontal
// layout. It arranges them when it is enabled (a list shown is laid out before it is
// drawn), in every frame handler and on Arrange: a child shown or hidden takes or gives
// back its room before the frame is drawn (a panel closes the gap of a button it hides as
// it opens), while one that only stops taking presses keeps its place.
class VerticalLayoutGroup : public Component {
 public:
  static void Describe(TypeBuilder<VerticalLayoutGroup>& type);

  void OnEnable() override;
  void OnFrame() override;
  void Arrange();

  float spacing = 0;
  float paddingTop = 0;
  float paddingBottom = 0;
};

}  // namespace meteors
