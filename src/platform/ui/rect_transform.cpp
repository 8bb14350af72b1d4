/*
 * Works out an element's screen rectangle from its parent's: the anchors give a base rectangle,
 * sizeDelta and maxSize give the size, and the pivot then fixes the position. Anchor fractions
 * multiply the parent's screen pixels directly, while fields in reference pixels are multiplied by
 * scale first.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<RectTransform> registration;
}  // namespace

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
  type.Field<&RectTransform::anchorMin>("anchorMin")
      .Within(-DataLimits::kFraction, DataLimits::kFraction)
      .Field<&RectTransform::anchorMax>("anchorMax")
      .Within(-DataLimits::kFraction, DataLimits::kFraction)
      .Field<&RectTransform::pivot>("pivot")
      .Within(-DataLimits::kFraction, DataLimits::kFraction)
      .Field<&RectTransform::anchoredPosition>("anchoredPosition")
      .Within(-DataLimits::kPixelExtent, DataLimits::kPixelExtent)
      .Field<&RectTransform::sizeDelta>("sizeDelta")
      .Within(-DataLimits::kPixelExtent, DataLimits::kPixelExtent)
      .Field<&RectTransform::maxSize>("maxSize")
      .Within(0, DataLimits::kPixelExtent);
}

UiRect RectTransform::Place(const UiRect& parent, float scale) const {
  const float anchorLeft = parent.x + anchorMin.x * parent.width;
  const float anchorBottom = parent.y + anchorMin.y * parent.height;
  const float anchorWidth = (anchorMax.x - anchorMin.x) * parent.width;
  const float anchorHeight = (anchorMax.y - anchorMin.y) * parent.height;
  UiRect rect;
  rect.width = anchorWidth + sizeDelta.x * scale;
  rect.height = anchorHeight + sizeDelta.y * scale;
  // The cap comes before the position, so a capped element narrows about its pivot: a parent 1000
  // wide at x 0, anchors 0 to 1, maxSize 600, scale 1 and pivot 0.5 give x = 500 - 300 = 200.
  if (maxSize.x > 0) rect.width = std::min(rect.width, maxSize.x * scale);
  if (maxSize.y > 0) rect.height = std::min(rect.height, maxSize.y * scale);
  // The pivot lands on the anchors' rectangle at the same fractions, then moves.
  const float pivotX = anchorLeft + pivot.x * anchorWidth + anchoredPosition.x * scale;
  const float pivotY = anchorBottom + pivot.y * anchorHeight + anchoredPosition.y * scale;
  rect.x = pivotX - pivot.x * rect.width;
  rect.y = pivotY - pivot.y * rect.height;
  return rect;
}

// maxSize is cleared too, or a cap would stop the element short of its parent. The pivot can stay:
// with the size equal to the anchors' rectangle it cancels out of the position.
void RectTransform::FillParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
  maxSize = {0, 0};
}

}  // namespace meteors
