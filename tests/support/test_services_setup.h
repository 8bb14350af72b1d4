#pragma once

#include <filesystem>

#include "platform/services/platform_services.h"

namespace meteors::testing {

// Platform services as tests run them: the game's own phrase tables and privacy page, an
// English system locale and no window.
inline PlatformServices::Setup TestServicesSetup() {
  PlatformServices::Setup setup;
  setup.textFolder = std::filesystem::path(METEORS_ASSETS_DIR) / "text";
  setup.systemLocale = "en_GB.UTF-8";
  setup.headless = true;
  setup.privacyPolicyPage = std::filesystem::path(METEORS_ASSETS_DIR) / "web/privacy_policy.html";
  return setup;
}

}  // namespace meteors::testing
