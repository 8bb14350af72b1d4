/*
 * Registers the canvas's fields with their allowed ranges and turns a screen size into the number
 * of screen pixels one reference pixel takes.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<Canvas> registration;
}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& type) {
  type.Field<&Canvas::referenceResolution>("referenceResolution")
      .Within(1, DataLimits::kPixelExtent)
      .Field<&Canvas::screenMatchMode>("screenMatchMode")
      .Field<&Canvas::matchWidthOrHeight>("matchWidthOrHeight")
      .Within(0, 1)
      .Field<&Canvas::sortingOrder>("sortingOrder")
      .Within(-DataLimits::kSortingOrder, DataLimits::kSortingOrder);
}

float Canvas::ScaleFactor(Vec2 screenSize) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // A screen side below one pixel counts as one, which keeps the ratio above zero and its
  // logarithm finite.
  const float widthRatio = std::max(screenSize.x, 1.0f) / referenceResolution.x;
  const float heightRatio = std::max(screenSize.y, 1.0f) / referenceResolution.y;
  if (screenMatchMode == ScreenMatchMode::Shrink) return std::min(widthRatio, heightRatio);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms gives a geometric mean: ratios 2 and 0.5 at match 0.5 give exp2(0.5 - 0.5)
  // = 1, where a plain average would give 1.25.
  return std::exp2((1 - match) * std::log2(widthRatio) + match * std::log2(heightRatio));
}

}  // namespace meteors
