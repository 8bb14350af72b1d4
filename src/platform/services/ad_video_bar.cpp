/*
 * Each frame, the share of the video already watched goes into the slider on the same object, as a
 * plain division by AdService::kVideoSeconds; nothing is clamped here.
 */
#include "platform/services/ad_video_bar.h"

#include "platform/data/type_builder.h"
#include "platform/scene/game_object.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/ad_service.h"
#include "platform/ui/slider.h"

namespace meteors {

namespace {
const TypeRegistration<AdVideoBar> registration;
}  // namespace

void AdVideoBar::Describe(TypeBuilder<AdVideoBar>& type) {
  type.Requires<Slider>().RequiresInParent<AdOverlay>();
}

void AdVideoBar::OnCreate() {
  overlay_ = Object().GetComponentInParent<AdOverlay>();
  slider_ = GetComponent<Slider>();
  // The slider is right from creation, before the first OnFrame.
  Follow();
}

void AdVideoBar::OnFrame() { Follow(); }

void AdVideoBar::Follow() {
  slider_->SetValue(static_cast<float>(overlay_->SecondsWatched() / AdService::kVideoSeconds));
}

}  // namespace meteors
