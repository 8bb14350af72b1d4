/*
 * Stacks child rectangles in a column by writing their vertical layout, then its own height.
 * Arrange recomputes it all from child order and heights, so repeated calls give the same result.
 */
#include "platform/ui/vertical_layout_group.h"

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace meteors {

namespace {
const TypeRegistration<VerticalLayoutGroup> registration;
}  // namespace

void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& type) {
  type.Field<&VerticalLayoutGroup::spacing>("spacing")
      .Within(-DataLimits::kPixelExtent, DataLimits::kPixelExtent)
      .Field<&VerticalLayoutGroup::paddingTop>("paddingTop")
      .Within(-DataLimits::kPixelExtent, DataLimits::kPixelExtent)
      .Field<&VerticalLayoutGroup::paddingBottom>("paddingBottom")
      .Within(-DataLimits::kPixelExtent, DataLimits::kPixelExtent)
      .Operation<&VerticalLayoutGroup::Arrange>("Arrange");
}

void VerticalLayoutGroup::OnEnable() { Arrange(); }

void VerticalLayoutGroup::OnFrame() { Arrange(); }

void VerticalLayoutGroup::Arrange() {
  GameObject& object = Object();
  float top = paddingTop;
  bool first = true;
  // With paddingTop 10, spacing 5 and heights 40 and 30, the children land at -10 and -55 and
  // `top` ends at 85. Inactive children, or those without a RectTransform, add neither height nor
  // spacing.
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = *object.Child(i);
    RectTransform* rect = child.GetComponent<RectTransform>();
    if (!child.ActiveSelf() || !rect) continue;
    if (!first) top += spacing;
    first = false;
    // Anchors and pivot on the top edge make anchoredPosition.y the distance between the parent's
    // top and the child's.
    rect->anchorMin.y = 1;
    rect->anchorMax.y = 1;
    rect->pivot.y = 1;
    rect->anchoredPosition.y = -top;
    top += rect->sizeDelta.y;
  }
  if (RectTransform* own = GetComponent<RectTransform>()) {
    own->sizeDelta.y = top + paddingBottom;
  }
}

}  // namespace meteors
