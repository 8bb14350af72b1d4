/*
 * Checks that adding the initializer component starts the ad service at once, and that a second
 * one in a later scene becomes the current instance without restarting the service.
 */
#include "progress/ads_service_initializer.h"

#include <gtest/gtest.h>

#include "progress/progress_world.h"

namespace meteors::testing {
namespace {

TEST(AdsServiceInitializerTest, TheFirstSceneStartsTheAdServiceAndLaterScenesLeaveItRunning) {
  ProgressWorld world{SettingsStore::InMemory(), nullptr, AdService::Mode::Timed};
  AdService& ads = world.services.GetAds();
  ASSERT_FALSE(ads.IsInitialized());

  world.engine.GetWorld().ReplaceActiveScene("MainMenu");
  world.engine.GetWorld().CreateObject("Ads").AddComponent<AdsServiceInitializer>();
  EXPECT_TRUE(ads.IsInitialized()) << "started when created, before any frame";

  // The load time in frames, counting 60 to a second, with two spare because the cast drops a
  // fraction: 1.51 seconds would give 90 + 2 = 92.
  const int framesToLoad = static_cast<int>(AdService::kLoadSeconds * 60) + 2;
  for (int i = 0; i < framesToLoad; ++i) world.RunFrame();
  ASSERT_TRUE(ads.IsRewardedVideoReady());

  world.engine.GetWorld().ReplaceActiveScene("Shop");
  auto* later = world.engine.GetWorld().CreateObject("Ads").AddComponent<AdsServiceInitializer>();

  EXPECT_EQ(&AdsServiceInitializer::Instance(world.engine.GetWorld()), later)
      << "scene-scoped: the new scene's copy";
  EXPECT_TRUE(ads.IsRewardedVideoReady()) << "the running service is left as it was";
}

}  // namespace
}  // namespace meteors::testing
