#include "level/points_popups_controller.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_layout.h"

namespace meteors {

namespace {

const TypeRegistration<PointsPopupsController> registration;

// "+" and the longest int.
constexpr std::size_t kLongestLabel = 12;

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
      .Field<&PointsPopupsController::keepClearOf>("keepClearOf");
}

void PointsPopupsController::OnCreate() {
  Singleton::OnCreate();
  for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
    GameObject& child = *Object().Child(i);
    Popup popup;
    popup.text = child.GetComponent<Text>();
    popup.rect = child.GetComponent<RectTransform>();
    if (!popup.text || !popup.rect) continue;
    popup.icon = child.GetComponentInChildren<Image>();
    if (popup.icon) popup.icon->Object().SetActive(false);
    popup.pointsColor = popup.text->color;
    popup.text->text.reserve(kLongestLabel);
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
    Fade(popup, t < fadeFrom ? 1 : (1 - t) / fadeShare);
    if (t >= 1) popup.showing = false;
  }
}

void PointsPopupsController::ShowPoints(int points, Vec3 worldPosition) {
  if (Popup* popup = Show(points, worldPosition)) Style(*popup, popup->pointsColor, false);
}

void PointsPopupsController::ShowStars(int stars, Vec3 worldPosition) {
  if (Popup* popup = Show(stars, worldPosition)) Style(*popup, starsColor, true);
}

PointsPopupsController::Popup* PointsPopupsController::Show(int figure, Vec3 worldPosition) {
  const Camera* camera = Camera::Main(GetWorld());
  if (popups.empty() || !camera) return nullptr;
  Popup& popup = NextPopup();
  char label[kLongestLabel];
  label[0] = '+';
  const auto end = std::to_chars(label + 1, label + kLongestLabel, figure).ptr;
  popup.text->text.assign(label, end);

  const Screen& screen = GetScreen();
  const Vec2 screenSize{static_cast<float>(screen.PixelWidth()),
                        static_cast<float>(screen.PixelHeight())};
  const Canvas* canvas = Object().GetComponentInParent<Canvas>();
  const float scale = canvas ? canvas->ScaleFactor(screenSize) : 1;
  const Vec3 onScreen = camera->WorldToScreenPoint(worldPosition);
  popup.start =
      ClearOfTheHud({onScreen.x / scale, onScreen.y / scale}, *popup.rect, screenSize, scale);
  popup.rect->anchoredPosition = popup.start;
  popup.age = 0;
  popup.showing = true;
  return &popup;
}

void PointsPopupsController::Style(Popup& popup, Color color, bool withIcon) {
  popup.text->color = color;
  if (popup.icon) popup.icon->Object().SetActive(withIcon);
  Fade(popup, 1);
}

void PointsPopupsController::Fade(Popup& popup, float alpha) {
  popup.text->color.a = alpha;
  if (popup.icon) popup.icon->color.a = alpha;
}

Vec2 PointsPopupsController::ClearOfTheHud(Vec2 start, const RectTransform& label, Vec2 screenSize,
                                           float scale) const {
  const Vec2 half = label.sizeDelta * 0.5f;
  // Each move goes below one element for good, so this ends within one move per element.
  for (bool moved = true; moved;) {
    moved = false;
    for (const Ref<GameObject>& element : keepClearOf) {
      if (!element || !Shows(*element)) continue;
      const std::optional<UiRect> onScreen = UiLayout::ScreenRect(*element, screenSize);
      if (!onScreen) continue;
      const UiRect rect{onScreen->x / scale, onScreen->y / scale, onScreen->width / scale,
                        onScreen->height / scale};
      const bool besideIt = start.x + half.x <= rect.x || start.x - half.x >= rect.Right();
      const bool belowIt = start.y + risePixels + half.y <= rect.y;
      const bool aboveIt = start.y - half.y >= rect.Top();
      if (besideIt || belowIt || aboveIt) continue;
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

PointsPopupsController::Popup& PointsPopupsController::NextPopup() {
  auto free = std::find_if(popups.begin(), popups.end(), [](const Popup& p) { return !p.showing; });
  if (free != popups.end()) return *free;
  return *std::max_element(popups.begin(), popups.end(),
                           [](const Popup& a, const Popup& b) { return a.age < b.age; });
}

}  // namespace meteors
