/*
 * Wires one run's services from a Setup the constructor consumes, then drives the application
 * before the ads on each Pump.
 */
#include "platform/services/platform_services.h"

#include "platform/services/desktop_push_platform.h"

namespace meteors {

namespace {

std::unique_ptr<PushMessaging::Platform> PushPlatformOf(PlatformServices::Setup& setup) {
  // Moving out empties setup.push, so a second call would give the desktop platform.
  if (setup.push) return std::move(setup.push);
  return std::make_unique<DesktopPushPlatform>();
}

}  // namespace

PlatformServices::PlatformServices(SettingsStore& store, const Clock& clock, Setup setup)
    : settings_(store),
      localization_(setup.textFolder, store, setup.systemLocale),
      application_(clock, {setup.headless, std::move(setup.privacyPolicyPage),
                           std::move(setup.privacyPolicyAddress), std::move(setup.browserOpener)}),
      ads_(clock, setup.ads),
      push_(PushPlatformOf(setup)) {}

// Members die in reverse order: push_ goes first, waiting for its running checks.
PlatformServices::~PlatformServices() = default;

void PlatformServices::Pump() {
  application_.Pump();
  ads_.Pump();
}

}  // namespace meteors
