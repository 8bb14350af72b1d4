#include "platform/services/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>

#include "platform/data/data_error.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/ad_service.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace meteors {

namespace {

constexpr std::string_view kObjectName = "Ad Video";
constexpr std::string_view kCountdownPhrase = "AdRewardCountdown";
constexpr std::string_view kSkipHintPhrase = "AdSkipHint";
constexpr std::string_view kBadgePhrase = "AdBadge";
// Where the countdown phrase takes its whole seconds.
constexpr std::string_view kSecondsSlot = "{seconds}";

constexpr std::string_view kScreenSprite = "ui/ads/screen";
constexpr std::string_view kMeteorSprite = "ui/ads/meteor";
constexpr std::string_view kCloseSprite = "ui/ads/close";
constexpr std::string_view kBadgeSprite = "ui/ads/badge";
constexpr std::string_view kLogoSprite = "ui/logo";
constexpr std::string_view kBarTrackSprite = "ui/bar_track";
constexpr std::string_view kBarFillSprite = "ui/bar_fill";

// Reference pixels of the overlay's canvas, the game's portrait design.
constexpr Vec2 kReference{540, 960};
constexpr Vec2 kScreenSize{500, 312};
constexpr Vec2 kScreenPosition{0, 60};
constexpr Vec2 kLogoSize{300, 123};
constexpr Vec2 kLogoPosition{0, 62};
constexpr Vec2 kMeteorSize{120, 64};
// Under the title, the meteor falls from the screen's right edge into the hills on the
// left, again and again, along its picture's trail.
constexpr Vec2 kMeteorFrom{215, 20};
constexpr Vec2 kMeteorTo{-130, -108};
constexpr double kMeteorLoopSeconds = 1.4;
constexpr Vec2 kBarSize{420, 28};
constexpr Vec2 kBarPosition{0, -140};
// The fill sits inside the track's rim.
constexpr Vec2 kBarInset{8, 8};
constexpr Vec2 kCountdownSize{500, 48};
constexpr Vec2 kCountdownPosition{0, -196};
constexpr Vec2 kHintSize{500, 32};
constexpr Vec2 kHintPosition{0, -240};
constexpr Vec2 kCloseSize{76, 76};
constexpr Vec2 kCloseMargin{20, 20};
constexpr Vec2 kBadgeSize{96, 44};
constexpr Vec2 kBadgeMargin{20, 36};

constexpr Color kBackdrop{0.02f, 0.03f, 0.11f, 0.92f};
constexpr Color kCountdownColor = Color::White();
constexpr Color kHintColor{0.67f, 0.71f, 1.0f, 1};
constexpr Color kBadgeTextColor{0.29f, 0.17f, 0.03f, 1};

Sprite Picture(const std::filesystem::path& assetsRoot, std::string_view name) {
  const std::string fullName(name);
  const std::filesystem::path file = assetsRoot / Sprite::kFolder / (fullName + Sprite::kExtension);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    throw DataError(file.string() + ": no such picture, and the rewarded-video overlay shows it");
  }
  return Sprite(fullName, file.string());
}

// A detached element pinned at `anchor` of its parent by the same point of itself.
std::unique_ptr<GameObject> Element(std::string name, Vec2 anchor, Vec2 size, Vec2 position = {}) {
  auto object = std::make_unique<GameObject>(std::move(name));
  auto* rect = object->AddComponent<RectTransform>();
  rect->anchorMin = anchor;
  rect->anchorMax = anchor;
  rect->pivot = anchor;
  rect->sizeDelta = size;
  rect->anchoredPosition = position;
  return object;
}

Image& AddImage(GameObject& object, Sprite sprite, bool takesTouches = false) {
  auto* image = object.AddComponent<Image>();
  image->SetSprite(std::move(sprite));
  image->raycastTarget = takesTouches;
  return *image;
}

Text& AddText(GameObject& object, std::string text, int size, Color color, FontStyle style) {
  auto* label = object.AddComponent<Text>();
  label->SetText(std::move(text));
  label->fontSize = size;
  label->color = color;
  label->fontStyle = style;
  label->alignment = TextAnchor::MiddleCenter;
  label->horizontalOverflow = HorizontalWrapMode::Overflow;
  return *label;
}

std::string WithSeconds(std::string phrase, int seconds) {
  if (const std::size_t slot = phrase.find(kSecondsSlot); slot != std::string::npos) {
    phrase.replace(slot, kSecondsSlot.size(), std::to_string(seconds));
  }
  return phrase;
}

}  // namespace

void AdOverlay::Connect(World& world, AdService& ads, const Localization& localization,
                        std::filesystem::path assetsRoot) {
  ads.SetShowListener([&world, &ads, &localization, root = std::move(assetsRoot)] {
    Show(world, ads, localization, root);
  });
}

AdOverlay* AdOverlay::Showing(const World& world) { return world.FindFirstComponent<AdOverlay>(); }

AdOverlay::AdOverlay(AdService& ads, const Localization& localization)
    : ads_(&ads), localization_(&localization) {}

void AdOverlay::Show(World& world, AdService& ads, const Localization& localization,
                     const std::filesystem::path& assetsRoot) {
  if (AdOverlay* previous = Showing(world)) world.Destroy(previous->Object());
  // Built whole before it joins the world, so a missing picture leaves nothing behind.
  auto root = std::make_unique<GameObject>(std::string(kObjectName));
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceResolution = kReference;
  canvas->sortingOrder = kSortingOrder;
  AdOverlay* overlay = root->AddComponent(std::make_unique<AdOverlay>(ads, localization));
  overlay->Build(*root, assetsRoot);
  overlay->Follow();
  world.SurviveSceneLoads(world.Adopt(std::move(root)));
}

void AdOverlay::OnFrame() {
  if (!ads_->IsShowing()) {
    Object().GetWorld()->Destroy(Object());
    return;
  }
  Follow();
}

void AdOverlay::Build(GameObject& root, const std::filesystem::path& assetsRoot) {
  auto backdrop = std::make_unique<GameObject>("Backdrop");
  backdrop->AddComponent<RectTransform>()->FillParent();
  // No picture: the colour fills the whole screen and takes every touch.
  AddImage(*backdrop, Sprite(), true).color = kBackdrop;
  root.AddChild(std::move(backdrop));

  root.AddChild(BuildVideo(assetsRoot));
  root.AddChild(BuildProgress(assetsRoot));

  auto countdown = Element("Countdown", {0.5f, 0.5f}, kCountdownSize, kCountdownPosition);
  countdown_ = &AddText(*countdown, "", 34, kCountdownColor, FontStyle::Bold);
  root.AddChild(std::move(countdown));

  auto hint = Element("Skip Hint", {0.5f, 0.5f}, kHintSize, kHintPosition);
  AddText(*hint, localization_->Translate(kSkipHintPhrase), 20, kHintColor, FontStyle::Normal);
  root.AddChild(std::move(hint));

  auto badge = Element("Badge", {0, 1}, kBadgeSize, {kBadgeMargin.x, -kBadgeMargin.y});
  AddImage(*badge, Picture(assetsRoot, kBadgeSprite));
  AddText(*badge, localization_->Translate(kBadgePhrase), 22, kBadgeTextColor, FontStyle::Bold);
  root.AddChild(std::move(badge));

  auto close = Element("Close", {1, 1}, kCloseSize, {-kCloseMargin.x, -kCloseMargin.y});
  AddImage(*close, Picture(assetsRoot, kCloseSprite), true);
  close_ = close->AddComponent<Button>();
  close_->AddClickHandler([ads = ads_] { ads->CloseVideo(); });
  root.AddChild(std::move(close));
}

std::unique_ptr<GameObject> AdOverlay::BuildVideo(const std::filesystem::path& assetsRoot) {
  auto screen = Element("Video", {0.5f, 0.5f}, kScreenSize, kScreenPosition);
  AddImage(*screen, Picture(assetsRoot, kScreenSprite));

  auto logo = Element("Title", {0.5f, 0.5f}, kLogoSize, kLogoPosition);
  AddImage(*logo, Picture(assetsRoot, kLogoSprite)).preserveAspect = true;
  screen->AddChild(std::move(logo));

  auto meteor = Element("Meteor", {0.5f, 0.5f}, kMeteorSize, kMeteorFrom);
  meteor_ = meteor->GetComponent<RectTransform>();
  meteorImage_ = &AddImage(*meteor, Picture(assetsRoot, kMeteorSprite));
  screen->AddChild(std::move(meteor));
  return screen;
}

std::unique_ptr<GameObject> AdOverlay::BuildProgress(const std::filesystem::path& assetsRoot) {
  auto track = Element("Progress", {0.5f, 0.5f}, kBarSize, kBarPosition);
  AddImage(*track, Picture(assetsRoot, kBarTrackSprite));

  auto inside = std::make_unique<GameObject>("Inside");
  auto* insideRect = inside->AddComponent<RectTransform>();
  insideRect->FillParent();
  insideRect->sizeDelta = {-kBarInset.x, -kBarInset.y};

  auto fill = std::make_unique<GameObject>("Fill");
  auto* fillRect = fill->AddComponent<RectTransform>();
  fillRect->FillParent();
  fillRect->anchorMax.x = 0;
  barFill_ = fillRect;
  AddImage(*fill, Picture(assetsRoot, kBarFillSprite));

  inside->AddChild(std::move(fill));
  track->AddChild(std::move(inside));
  return track;
}

void AdOverlay::Follow() {
  const double left = ads_->SecondsLeft();
  const double watched = AdService::kVideoSeconds - left;

  const int seconds = static_cast<int>(std::ceil(left));
  if (seconds != countdownShown_) {
    countdownShown_ = seconds;
    countdown_->SetText(WithSeconds(localization_->Translate(kCountdownPhrase), seconds));
  }

  barFill_->anchorMax.x =
      static_cast<float>(std::clamp(watched / AdService::kVideoSeconds, 0.0, 1.0));

  // The meteor fades in and out at the ends of its streak, so the loop never jumps.
  const auto phase =
      static_cast<float>(std::fmod(watched, kMeteorLoopSeconds) / kMeteorLoopSeconds);
  meteor_->anchoredPosition = kMeteorFrom + (kMeteorTo - kMeteorFrom) * phase;
  meteorImage_->color.a = std::sin(std::numbers::pi_v<float> * phase);
}

}  // namespace meteors
