/*
 * Links a rewarded video to its reward. OpenRewardVideo notes which reward is wanted and shows the
 * video; the service's completion callback later reads that note and looks for the receiver in the
 * open scene. The subscription made in OnStart is given back in OnDisable.
 */
#include "progress/ads_manager.h"

#include "level/game_manager.h"
#include "platform/base/log.h"
#include "platform/data/type_builder.h"
#include "platform/scene/world.h"
#include "platform/services/platform_services.h"
#include "progress/shop_manager.h"

namespace meteors {

namespace {

const TypeRegistration<AdsManager> registration;

}  // namespace

AdService& AdsManager::Ads() const { return GetServices().GetAds(); }

void AdsManager::OnStart() {
  // A later scene's copy removes itself and must not listen meanwhile.
  if (&Instance(GetWorld()) != this) return;
  // The callback captures `this`, so the id is kept for ending the subscription when the component
  // is disabled.
  completedSubscription =
      Ads().SubscribeCompleted([this](std::string_view network, std::string_view placement) {
        RewardedAdCompletedHandler(network, placement);
      });
  subscribed = true;
}

void AdsManager::OnDisable() {
  // A copy that never subscribed has nothing to undo, and the services may already be gone.
  if (!subscribed || !GetWorld().GetFacilities().services) return;
  Ads().Unsubscribe(completedSubscription);
  subscribed = false;
}

void AdsManager::OpenRewardVideo(bool requestingStars) {
  // Noted even when no video is ready; the latest request decides what a completion grants.
  isRequestStars = requestingStars;
  if (IsRewardVideoReady()) Ads().ShowRewardedVideo();
}

bool AdsManager::IsRewardVideoReady() const { return Ads().IsRewardedVideoReady(); }

void AdsManager::RewardedAdCompletedHandler(std::string_view /*network*/,
                                            std::string_view /*placement*/) {
  if (isRequestStars) {
    ShopManager* shop = GetWorld().FindFirstComponent<ShopManager>();
    if (!shop) {
      Log::Info("Rewarded video stars dropped: no shop in the open scene");
      return;
    }
    shop->GiveVideoRewardStars();
    return;
  }
  // Looked up, not made on demand: a game manager made here would belong to no level.
  GameManager* level = GetWorld().FindFirstComponent<GameManager>();
  if (!level) {
    Log::Info("Rewarded video extra life dropped: no level in the open scene");
    return;
  }
  level->SetExtraLife();
}

}  // namespace meteors
