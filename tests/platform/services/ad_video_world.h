#pragma once

#include <filesystem>

#include "platform/assets/asset_library.h"
#include "platform/runtime/engine.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/ad_service.h"
#include "platform/services/localization.h"
#include "platform/storage/settings_store.h"

namespace meteors {

// An engine whose ready ad service shows the overlay of the assets in `assetsRoot`, with
// the game's phrase tables; each frame pumps the services first, as the game's frame
// loop does.
class AdVideoWorld {
 public:
  // One physics step a frame at time scale 1, so that every frame shows its touches.
  static constexpr double kFrame = Clock::kPhysicsStep;

  explicit AdVideoWorld(const std::filesystem::path& assetsRoot) : library(assetsRoot) {
    AdOverlay::Connect(engine.GetWorld(), ads, localization, library);
    ads.Initialize();
  }

  void Frame() {
    ads.Pump();
    engine.RunFrame(kFrame);
  }
  AdOverlay* Overlay() { return AdOverlay::Showing(engine.GetWorld()); }
  GameObject* Shown() { return Overlay() ? &Overlay()->Object() : nullptr; }

  Engine engine;
  SettingsStore store = SettingsStore::InMemory();
  Localization localization{std::filesystem::path(METEORS_ASSETS_DIR) / "text", store, "C"};
  AdService ads{engine.GetClock(), AdService::Mode::Ready};
  AssetLibrary library;
};

}  // namespace meteors
