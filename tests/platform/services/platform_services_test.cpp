/*
 * Builds PlatformServices over an in-memory store, a Clock and the shipped phrase tables, and
 * checks the first start's language, ad events and push messaging. GameSetup fills the setup for
 * an Arabic system, and the tests vary only the ad mode. Ad events wait inside the services until
 * Pump hands them to subscribers.
 */
#include "platform/services/platform_services.h"

#include <gtest/gtest.h>

#include <future>
#include <string>

#include "platform/storage/settings_store.h"
#include "platform/time/clock.h"

namespace meteors::testing {
namespace {

PlatformServices::Setup GameSetup(AdService::Mode ads) {
  PlatformServices::Setup setup;
  setup.textFolder = std::filesystem::path(METEORS_ASSETS_DIR) / "text";
  setup.systemLocale = "ar_EG.UTF-8";
  setup.headless = true;
  setup.ads = ads;
  return setup;
}

TEST(PlatformServicesTest, AFirstStartSpeaksTheSystemsLanguageAndStoresIt) {
  SettingsStore store = SettingsStore::InMemory();
  Clock clock;
  PlatformServices services(store, clock, GameSetup(AdService::Mode::Timed));
  EXPECT_EQ(services.GetLocalization().CurrentLanguage(), Localization::kArabic);
  EXPECT_EQ(store.GetString(Localization::kLanguageKey), Localization::kArabic);
}

TEST(PlatformServicesTest, PumpDeliversTheAdEventsAndTheDesktopHasNoPush) {
  SettingsStore store = SettingsStore::InMemory();
  Clock clock;
  PlatformServices services(store, clock, GameSetup(AdService::Mode::Complete));
  int completed = 0;
  services.GetAds().SubscribeCompleted([&](std::string_view, std::string_view) { ++completed; });
  services.GetAds().Initialize();
  services.GetAds().ShowRewardedVideo();
  // The video has been shown, but the count may go from 0 to 1 only in Pump.
  EXPECT_EQ(completed, 0);
  services.Pump();
  EXPECT_EQ(completed, 1);

  // The future blocks until the callback has run, whichever thread runs it.
  std::promise<PushMessaging::DependencyStatus> status;
  services.GetPushMessaging().CheckAndFixDependenciesAsync(
      [&](PushMessaging::DependencyStatus s) { status.set_value(s); });
  EXPECT_EQ(status.get_future().get(), PushMessaging::DependencyStatus::NotSupported);
}

}  // namespace
}  // namespace meteors::testing
