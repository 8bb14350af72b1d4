#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const ComponentRegistration<Canvas> registration("Canvas");
}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& type) {
  type.Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ScaleFactor(Vec2 screenSize) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float widthRatio = std::max(screenSize.x, 1.0f) / referenceResolution.x;
  const float heightRatio = std::max(screenSize.y, 1.0f) / referenceResolution.y;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2((1 - match) * std::log2(widthRatio) + match * std::log2(heightRatio));
}

}  // namespace meteors
