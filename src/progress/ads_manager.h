#pragma once

#include <string_view>

#include "core/persistent_singleton.h"
#include "platform/services/ad_service.h"

namespace meteors {

// The game's one front to rewarded videos, for the whole run. It remembers the reward the
// last request asked for (stars for the shop, an extra life for the game-over menu) and
// hands it out when the service reports a video watched to the end. A skipped video
// grants nothing, so only completions are listened to.
//
// The reward goes to the receiver of the scene that is open. A completion that finds no
// receiver there (the scene has changed meanwhile) is
// dropped with one log line.
class AdsManager : public PersistentSingleton<AdsManager> {
 public:
  // Listens to the service's completions for the rest of the run.
  void OnStart() override;
  void OnDisable() override;

  void OpenRewardVideo(bool requestingStars);
  bool IsRewardVideoReady() const;

 private:
  AdService& Ads() const;
  void RewardedAdCompletedHandler(std::string_view network, std::string_view placement);

  bool isRequestStars = false;
  bool subscribed = false;
  AdService::SubscriptionId completedSubscription = 0;
};

}  // namespace meteors
