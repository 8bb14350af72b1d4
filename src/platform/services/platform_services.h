#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ad_service.h"
#include "platform/services/application.h"
#include "platform/services/localization.h"
#include "platform/services/push_messaging.h"

namespace meteors {

class Clock;
class SettingsStore;

// The services that come with the platform, for one run: localization, the application,
// rewarded videos and push messaging. Components reach those of their world's engine
// through Component::GetServices().
//
// The engine's frame calls Pump once per frame on the main thread (Engine::SetServices),
// after the window's events; that is where an opener's failure and rewarded-video events
// reach their handlers.
class PlatformServices {
 public:
  struct Setup {
    // The phrase tables: assets/text.
    std::filesystem::path textFolder;
    // Picks the language of a first start; SystemLocale::Name() in the game.
    std::string systemLocale;
    bool headless = false;
    // As in Application::Setup.
    std::filesystem::path privacyPolicyPage;
    std::string privacyPolicyAddress;
    std::vector<std::string> browserOpener{Application::kBrowserOpener};
    AdService::Mode ads = AdService::Mode::Timed;
    // A desktop's when empty.
    std::unique_ptr<PushMessaging::Platform> push;
  };

  // Reads the phrase tables: bad ones throw DataError. `store` and `clock` must outlive
  // the services.
  PlatformServices(SettingsStore& store, const Clock& clock, Setup setup);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  Localization& GetLocalization() { return localization_; }
  Application& GetApplication() { return application_; }
  AdService& GetAds() { return ads_; }
  PushMessaging& GetPushMessaging() { return push_; }
  // The stored settings of the run (the game's saved progress lives there).
  SettingsStore& GetSettings() { return settings_; }

  void Pump();

 private:
  SettingsStore& settings_;
  Localization localization_;
  Application application_;
  AdService ads_;
  PushMessaging push_;
};

}  // namespace meteors
