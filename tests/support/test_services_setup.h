#pragma once

#include <filesystem>

#include "platform/services/platform_services.h"

namespace meteors::testing {

// Platform services as tests run them: the game's own phrase tables, an English system
// locale and no window.
inline PlatformServices::Setup TestServicesSetup() {
  PlatformServices::Setup setup;
  setup.textFolder = std::filesystem::path(METEORS_ASSETS_DIR) / "text";
  setup.systemLocale = "en_GB.UTF-8";
  setup.headless = true;
  return setup;
}

}  // namespace meteors::testing
