/*
 * Scrolls by writing the content's anchoredPosition.y, which itself holds the offset. Offset reads
 * it, DragBy moves it within the range that MostOffset measures from the laid-out rectangles, and
 * OnFrame compares offset and range to switch the fade elements.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <optional>

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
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
      .Within(0, DataLimits::kPixelExtent)
      .Field<&ScrollRect::fadeAbove>("fadeAbove")
      .Field<&ScrollRect::fadeBelow>("fadeBelow");
}

void ScrollRect::OnFrame() {
  if (!fadeAbove && !fadeBelow) return;
  const Screen& screen = GetScreen();
  const float most = MostOffset(
      {static_cast<float>(screen.PixelWidth()), static_cast<float>(screen.PixelHeight())});
  // Half a pixel's slack: a list scrolled to its end shows no fade for a rounding.
  constexpr float kSlack = 0.5f;
  const float offset = Offset();
  if (GameObject* above = fadeAbove.Get()) above->SetActive(offset > kSlack);
  // When all the content fits, most is 0 and 0 < -0.5 is false, so this fade stays hidden too.
  if (GameObject* below = fadeBelow.Get()) below->SetActive(offset < most - kSlack);
}

float ScrollRect::Offset() const {
  const RectTransform* moving = content.Get();
  return moving ? moving->anchoredPosition.y : 0;
}

// Both rectangles are in screen pixels, so their difference is divided by the canvas scale:
// content 1500 high in a viewport 900 high at scale 2 can scroll 300. Shorter content gives 0.
float ScrollRect::MostOffset(Vec2 screenSize) const {
  const RectTransform* moving = content.Get();
  const Canvas* canvas = UiLayout::OutermostCanvas(Object());
  const std::optional<UiRect> viewport = UiLayout::ScreenRect(Object(), screenSize);
  const std::optional<UiRect> contentRect =
      moving ? UiLayout::ScreenRect(moving->Object(), screenSize) : std::nullopt;
  if (!canvas || !viewport || !contentRect) return 0;
  return std::max(0.0f, (contentRect->height - viewport->height) / canvas->ScaleFactor(screenSize));
}

void ScrollRect::DragBy(float screenPixels, Vec2 screenSize) {
  RectTransform* moving = content.Get();
  const Canvas* canvas = UiLayout::OutermostCanvas(Object());
  if (!moving || !canvas) return;
  // The clamp also pulls back, at the next drag, an offset left too large by content that has
  // since become shorter.
  moving->anchoredPosition.y =
      std::clamp(moving->anchoredPosition.y + screenPixels / canvas->ScaleFactor(screenSize), 0.0f,
                 MostOffset(screenSize));
}

}  // namespace meteors
