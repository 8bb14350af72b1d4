#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/asset_library.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/scene_activation.h"
#include "platform/services/platform_services.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "progress/shop_item_data.h"
#include "progress/shop_manager.h"
#include "support/services_in_world.h"
#include "support/test_services_setup.h"

namespace meteors::testing {

// The game's real "Shop" scene over a store prepared before it opens, the platform's
// services with the ad service in a forced mode, and the store's writes recorded from the
// moment the shop has opened.
class ShopWorld {
 public:
  static constexpr double kFrame = Clock::kPhysicsStep;
  using Write = std::pair<std::string, SettingsStore::Value>;

  explicit ShopWorld(SettingsStore settings = SettingsStore::InMemory(),
                     AdService::Mode ads = AdService::Mode::None,
                     std::string_view language = Localization::kEnglish)
      : store(std::move(settings)), services(store, engine.GetClock(), Setup(ads)) {
    services.GetLocalization().SetCurrentLanguage(language);
    engine.GetSceneLoader().SetAssets(&library);
    services.GetAds().Initialize();
  }

  static SettingsStore WithStars(int stars) {
    SettingsStore settings = SettingsStore::InMemory();
    settings.SetInt("Stars", stars);
    return settings;
  }

  // Shows both lists once, as a player looking at both tabs would: an item takes its look
  // before its first frame, and the one of its kind that is chosen tags itself then.
  void Open() {
    ActivateScene(engine, library.ReadScene("Shop"));
    RunFrame();
    Shop().ShowWorldsList();
    RunFrame();
    Shop().ShowMeteorsList();
    RunFrame();
    store.SetWriteListener([this](std::string_view key, const SettingsStore::Value& value) {
      writes.emplace_back(std::string(key), value);
    });
  }

  void RunFrame() { engine.RunFrame(kFrame); }

  ShopManager& Shop() { return *engine.GetWorld().FindFirstComponent<ShopManager>(); }

  // The entry of that item, shown or not.
  ShopItemData& Item(std::string_view keyName) {
    std::vector<ShopItemData*> items;
    Shop().shopCanvas->Object().GetComponentsInChildren(items, true);
    for (ShopItemData* item : items) {
      if (item->keyName == keyName) return *item;
    }
    throw std::runtime_error("no shop item " + std::string(keyName));
  }
  std::vector<ShopItemData*> Items() {
    std::vector<ShopItemData*> items;
    Shop().shopCanvas->Object().GetComponentsInChildren(items, true);
    return items;
  }
  static Button& ButtonOf(const ShopItemData& item) {
    return *item.Object().GetComponentInChildren<Button>(true);
  }
  static std::string LabelOf(const ShopItemData& item) {
    return ButtonOf(item).Object().GetComponentInChildren<Text>(true)->text;
  }
  static std::string PictureOf(const ShopItemData& item) {
    return ButtonOf(item).GetComponent<Image>()->sprite.Name();
  }

  // A finger down on the object's centre, then up one frame later.
  void Tap(const GameObject& object) {
    const Vec2 point = UiLayout::ScreenRect(object, ScreenSize()).value().Center();
    engine.GetInput().Press(0, point);
    RunFrame();
    engine.GetInput().Release(0, point);
    RunFrame();
  }
  Vec2 ScreenSize() {
    return {static_cast<float>(engine.GetScreen().PixelWidth()),
            static_cast<float>(engine.GetScreen().PixelHeight())};
  }

  SettingsStore store;
  // Before the engine, whose loader may still be reading a scene when it goes.
  AssetLibrary library{METEORS_ASSETS_DIR};
  Engine engine;
  PlatformServices services;
  ServicesInWorld servicesInWorld{engine, services};
  std::vector<Write> writes;

 private:
  static PlatformServices::Setup Setup(AdService::Mode ads) {
    PlatformServices::Setup setup = TestServicesSetup();
    setup.ads = ads;
    return setup;
  }
};

}  // namespace meteors::testing
