/*
 * Turns anchors, pivot, offset and size into a screen rectangle, and registers those fields by
 * name with the type system. Place resolves the anchors against the parent first, because both the
 * size and the pivot's position build on that rectangle.
 */
#include "platform/ui/rect_transform.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<RectTransform> registration;
}  // namespace

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
  type.Field<&RectTransform::anchorMin>("anchorMin")
      .Field<&RectTransform::anchorMax>("anchorMax")
      .Field<&RectTransform::pivot>("pivot")
      .Field<&RectTransform::anchoredPosition>("anchoredPosition")
      .Field<&RectTransform::sizeDelta>("sizeDelta");
}

UiRect RectTransform::Place(const UiRect& parent, float scale) const {
  const float anchorLeft = parent.x + anchorMin.x * parent.width;
  const float anchorBottom = parent.y + anchorMin.y * parent.height;
  const float anchorWidth = (anchorMax.x - anchorMin.x) * parent.width;
  const float anchorHeight = (anchorMax.y - anchorMin.y) * parent.height;
  UiRect rect;
  rect.width = anchorWidth + sizeDelta.x * scale;
  rect.height = anchorHeight + sizeDelta.y * scale;
  // The pivot lands on the anchors' rectangle at the same fractions, then moves.
  const float pivotX = anchorLeft + pivot.x * anchorWidth + anchoredPosition.x * scale;
  const float pivotY = anchorBottom + pivot.y * anchorHeight + anchoredPosition.y * scale;
  // With a parent 200 wide at x 0, anchors and pivot at 0.5, sizeDelta.x 50 and scale 2, width is
  // 100, pivotX 100 and x 50.
  rect.x = pivotX - pivot.x * rect.width;
  rect.y = pivotY - pivot.y * rect.height;
  return rect;
}

// The pivot is left alone: with no offset and no extra size it cancels out of Place.
void RectTransform::FillParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

}  // namespace meteors
