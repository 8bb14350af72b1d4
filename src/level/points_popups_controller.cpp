/*
 * Shows gains as floating labels drawn from a fixed set of children gathered in OnCreate. Show
 * picks a label, writes its figure and finds its starting place: the world point becomes screen
 * pixels, then reference pixels, and is then moved sideways into the screen and down below the
 * HUD. From there OnFrame derives height and opacity from the label's age until its life ends.
 * Styling comes before placing, because the room needed at the sides depends on whether the icon
 * is active.
 */
#include "level/points_popups_controller.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/text_shaper.h"
#include "platform/ui/ui_layout.h"

namespace meteors {

namespace {

const TypeRegistration<PointsPopupsController> registration;

// "+" and the longest int.
constexpr std::size_t kLongestLabel = 12;

// Fast at first and slowing towards the end: 0.5 gives 0.75.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

bool Shows(const GameObject& element) {
  if (!element.ActiveInHierarchy()) return false;
  const Text* text = element.GetComponent<Text>();
  return !text || (text->color.a > 0 && !text->GetText().empty());
}

}  // namespace

void PointsPopupsController::Describe(TypeBuilder<PointsPopupsController>& type) {
  type.Field<&PointsPopupsController::lifeSeconds>("lifeSeconds")
      .Within(DataLimits::kSmallestDivisor, DataLimits::kSeconds)
      .Field<&PointsPopupsController::risePixels>("risePixels")
      .Within(-DataLimits::kPixelExtent, DataLimits::kPixelExtent)
      .Field<&PointsPopupsController::fadeShare>("fadeShare")
      .Within(DataLimits::kSmallestDivisor, 1)
      .Field<&PointsPopupsController::starsColor>("starsColor")
      .Field<&PointsPopupsController::edgeMargin>("edgeMargin")
      .Within(-DataLimits::kPixelExtent, DataLimits::kPixelExtent)
      .Field<&PointsPopupsController::keepClearOf>("keepClearOf");
}

void PointsPopupsController::OnCreate() {
  Singleton::OnCreate();
  for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
    GameObject& child = *Object().Child(i);
    Popup popup;
    popup.text = child.GetComponent<Text>();
    popup.rect = child.GetComponent<RectTransform>();
    // A child lacking either component cannot serve as a label and is left out.
    if (!popup.text || !popup.rect) continue;
    popup.icon = child.GetComponentInChildren<Image>();
    if (popup.icon) {
      popup.iconRect = popup.icon->GetComponent<RectTransform>();
      popup.icon->Object().SetActive(false);
    }
    popup.outline = child.GetComponent<Outline>();
    // Read before Fade changes the alpha, and kept because a label used for stars takes another
    // colour and must get this one back for points.
    popup.pointsColor = popup.text->color;
    // Room for the longest figure is made now, so that writing one during play need not allocate.
    popup.text->text.reserve(kLongestLabel);
    Measure(popup);
    Fade(popup, 0);
    popups.push_back(popup);
  }
}

void PointsPopupsController::OnFrame() {
  const auto delta = static_cast<float>(GetClock().DeltaTime());
  for (Popup& popup : popups) {
    if (!popup.showing) continue;
    popup.age += delta;
    const float t = std::min(popup.age / lifeSeconds, 1.0f);
    popup.rect->anchoredPosition = {popup.start.x, popup.start.y + risePixels * EaseOut(t)};
    const float fadeFrom = 1 - fadeShare;
    // With fadeShare 0.45 the label is opaque until t reaches 0.55, and at 0.775 its alpha is 0.5.
    Fade(popup, t < fadeFrom ? 1 : (1 - t) / fadeShare);
    // The alpha has just reached 0, so the label is already invisible and can simply be marked
    // free.
    if (t >= 1) popup.showing = false;
  }
}

void PointsPopupsController::Measure(Popup& popup) {
  const Text& text = *popup.text;
  const auto widthOf = [&](std::string_view label) {
    return TextShaper::Shape(label, static_cast<float>(text.fontSize), text.fontStyle, 0,
                             text.lineSpacing)
        .Width();
  };
  popup.plusWidth = widthOf("+");
  char label[] = "+0";
  for (char digit = '0'; digit <= '9'; ++digit) {
    label[1] = digit;
    // Each digit is shaped behind a "+" whose width is then taken off. The widest digit is kept,
    // so one number serves for all ten.
    popup.digitWidth = std::max(popup.digitWidth, widthOf(label) - popup.plusWidth);
  }
}

void PointsPopupsController::ShowPoints(int points, Vec3 worldPosition) {
  Show(points, worldPosition, false);
}

void PointsPopupsController::ShowStars(int stars, Vec3 worldPosition) {
  Show(stars, worldPosition, true);
}

void PointsPopupsController::Show(int figure, Vec3 worldPosition, bool ofStars) {
  const Camera* camera = Camera::Main(GetWorld());
  // The figure is dropped if there is no label or main camera; NextPopup needs a list that is not
  // empty.
  if (popups.empty() || !camera) return;
  Popup& popup = NextPopup();
  char label[kLongestLabel];
  label[0] = '+';
  // No terminator is written, so `end` marks where the figure stops. The 12 characters hold the
  // plus and even "-2147483648".
  const auto end = std::to_chars(label + 1, label + kLongestLabel, figure).ptr;
  popup.text->text.assign(label, end);
  Style(popup, ofStars ? starsColor : popup.pointsColor, ofStars);

  const Screen& screen = GetScreen();
  const Vec2 screenSize{static_cast<float>(screen.PixelWidth()),
                        static_cast<float>(screen.PixelHeight())};
  const Canvas* canvas = Object().GetComponentInParent<Canvas>();
  const float scale = canvas ? canvas->ScaleFactor(screenSize) : 1;
  const Vec3 onScreen = camera->WorldToScreenPoint(worldPosition);
  const auto digits = static_cast<std::size_t>(end - label - 1);
  // Dividing by the canvas scale gives reference pixels: at scale 2, pixel 600 becomes 300.
  const Vec2 inside =
      WithinTheSides({onScreen.x / scale, onScreen.y / scale}, popup, digits, screenSize, scale);
  popup.start = ClearOfTheHud(inside, *popup.rect, screenSize, scale);
  popup.rect->anchoredPosition = popup.start;
  popup.age = 0;
  popup.showing = true;
}

void PointsPopupsController::Style(Popup& popup, Color color, bool withIcon) {
  popup.text->color = color;
  if (popup.icon) popup.icon->Object().SetActive(withIcon);
  // Comes last, because the colour assigned above brought its own alpha.
  Fade(popup, 1);
}

void PointsPopupsController::Fade(Popup& popup, float alpha) {
  popup.text->color.a = alpha;
  if (popup.icon) popup.icon->color.a = alpha;
}

Vec2 PointsPopupsController::WithinTheSides(Vec2 start, const Popup& popup, std::size_t digits,
                                            Vec2 screenSize, float scale) const {
  const Text& text = *popup.text;
  const RectTransform& rect = *popup.rect;
  // The measured widths grow with the size the text is drawn at, which a small screen
  // may raise to stay legible.
  const float designed = static_cast<float>(text.fontSize) * scale;
  const float drawn = static_cast<float>(text.FitIn(rect.sizeDelta * scale, scale).pixelSize);
  // A text designed for 20 pixels but drawn at 25 gives 1.25. A designed size of 0 skips the
  // division.
  const float grown = designed > 0 ? drawn / designed : 1;
  const float textWidth = (popup.plusWidth + popup.digitWidth * static_cast<float>(digits)) * grown;
  // Ends from the label's pivot, in reference pixels.
  const UiRect box{-rect.pivot.x * rect.sizeDelta.x, -rect.pivot.y * rect.sizeDelta.y,
                   rect.sizeDelta.x, rect.sizeDelta.y};
  const int horizontal = HorizontalPlace(text.alignment);
  float left = horizontal == 0   ? box.x
               : horizontal == 1 ? box.Center().x - textWidth / 2
                                 : box.Right() - textWidth;
  float right = left + textWidth;
  if (popup.outline && popup.outline->Enabled()) {
    left = std::min(left, left + popup.outline->effectDistance.x);
    right = std::max(right, right + popup.outline->effectDistance.x);
  }
  if (popup.iconRect && popup.icon->Object().ActiveSelf()) {
    const UiRect icon = popup.iconRect->Place(box, 1);
    left = std::min(left, icon.x);
    right = std::max(right, icon.Right());
  }
  // `left` and `right` are offsets from the pivot. With -40 and 50, a margin of 8 and a screen 800
  // wide at scale 1, start.x may lie between 48 and 742.
  const float least = edgeMargin - left;
  const float most = screenSize.x / scale - edgeMargin - right;
  // A label too wide for both margins makes the bounds cross, which std::clamp does not allow; the
  // midpoint then shares the overlap evenly between the sides.
  start.x = least <= most ? std::clamp(start.x, least, most) : (least + most) / 2;
  return start;
}

Vec2 PointsPopupsController::ClearOfTheHud(Vec2 start, const RectTransform& label, Vec2 screenSize,
                                           float scale) const {
  const Vec2 half = label.sizeDelta * 0.5f;
  // Each move goes below one element for good, so this ends within one move per element.
  for (bool moved = true; moved;) {
    // A move down can bring the label onto an element checked earlier, so the list is walked again
    // until a whole pass moves nothing.
    moved = false;
    for (const Ref<GameObject>& element : keepClearOf) {
      if (!element || !Shows(*element)) continue;
      const std::optional<UiRect> onScreen = UiLayout::ScreenRect(*element, screenSize);
      if (!onScreen) continue;
      const UiRect rect{onScreen->x / scale, onScreen->y / scale, onScreen->width / scale,
                        onScreen->height / scale};
      const bool besideIt = start.x + half.x <= rect.x || start.x - half.x >= rect.Right();
      // Tests the top of the label at the end of its climb, not where it starts.
      const bool belowIt = start.y + risePixels + half.y <= rect.y;
      const bool aboveIt = start.y - half.y >= rect.Top();
      if (besideIt || belowIt || aboveIt) continue;
      // Brings the top of the climb level with the element's lower edge, which belowIt accepts. An
      // element at y 900, a rise of 70 and a half height of 20 give 810.
      start.y = rect.y - risePixels - half.y;
      moved = true;
    }
  }
  return start;
}

int PointsPopupsController::ShowingCount() const {
  return static_cast<int>(
      std::count_if(popups.begin(), popups.end(), [](const Popup& p) { return p.showing; }));
}

// Takes the first free label in child order, or else cuts short the one with the greatest age. The
// list must not be empty, or the last line would dereference its end.
PointsPopupsController::Popup& PointsPopupsController::NextPopup() {
  auto free = std::find_if(popups.begin(), popups.end(), [](const Popup& p) { return !p.showing; });
  if (free != popups.end()) return *free;
  return *std::max_element(popups.begin(), popups.end(),
                           [](const Popup& a, const Popup& b) { return a.age < b.age; });
}

}  // namespace meteors
