#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <optional>

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"

namespace meteors {

namespace {
const TypeRegistration<ScrollRect> registration;
}  // namespace

void ScrollRect::Describe(TypeBuilder<ScrollRect>& type) {
  type.Field<&ScrollRect::content>("content")
      .Field<&ScrollRect::dragThreshold>("dragThreshold")
      .Within(0, DataLimits::kPixelExtent);
}

float ScrollRect::Offset() const {
  const RectTransform* moving = content.Get();
  return moving ? moving->anchoredPosition.y : 0;
}

void ScrollRect::DragBy(float screenPixels, Vec2 screenSize) {
  RectTransform* moving = content.Get();
  const Canvas* canvas = UiLayout::OutermostCanvas(Object());
  const std::optional<UiRect> viewport = UiLayout::ScreenRect(Object(), screenSize);
  const std::optional<UiRect> contentRect =
      moving ? UiLayout::ScreenRect(moving->Object(), screenSize) : std::nullopt;
  if (!canvas || !viewport || !contentRect) return;
  const float scale = canvas->ScaleFactor(screenSize);
  const float range = std::max(0.0f, (contentRect->height - viewport->height) / scale);
  moving->anchoredPosition.y =
      std::clamp(moving->anchoredPosition.y + screenPixels / scale, 0.0f, range);
}

}  // namespace meteors
