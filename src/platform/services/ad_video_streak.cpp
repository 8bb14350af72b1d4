/*
 * Moves and fades an image in step with the video's own clock. OnCreate looks up the overlay and
 * the two components, then places the image at once; each frame recomputes everything from the
 * seconds watched, so no progress is stored here.
 */
#include "platform/services/ad_video_streak.h"

#include <cmath>
#include <numbers>

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/scene/game_object.h"
#include "platform/services/ad_overlay.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace meteors {

namespace {
const TypeRegistration<AdVideoStreak> registration;
}  // namespace

void AdVideoStreak::Describe(TypeBuilder<AdVideoStreak>& type) {
  type.Field<&AdVideoStreak::from>("from")
      .Within(-DataLimits::kPixelExtent, DataLimits::kPixelExtent)
      .Field<&AdVideoStreak::to>("to")
      .Within(-DataLimits::kPixelExtent, DataLimits::kPixelExtent)
      .Field<&AdVideoStreak::loopSeconds>("loopSeconds")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds);
}

void AdVideoStreak::OnCreate() {
  overlay_ = Object().GetComponentInParent<AdOverlay>();
  rect_ = GetComponent<RectTransform>();
  image_ = GetComponent<Image>();
  Follow();
}

void AdVideoStreak::OnFrame() { Follow(); }

void AdVideoStreak::Follow() {
  // The remainder within the loop, scaled to 0 up to 1: 3.5 s watched with a 2 s loop gives 1.5 /
  // 2 = 0.75, an alpha of about 0.71. The test on loopSeconds also keeps fmod from dividing by
  // zero.
  const auto phase =
      loopSeconds > 0
          ? static_cast<float>(std::fmod(overlay_->SecondsWatched(), loopSeconds) / loopSeconds)
          : 0.0f;
  rect_->anchoredPosition = from + (to - from) * phase;
  image_->color.a = std::sin(std::numbers::pi_v<float> * phase);
}

}  // namespace meteors
