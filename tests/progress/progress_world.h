#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/integer_variable.h"
#include "platform/runtime/engine.h"
#include "platform/services/platform_services.h"
#include "platform/storage/settings_store.h"
#include "progress/game_information.h"
#include "support/services_in_world.h"
#include "support/test_services_setup.h"

namespace meteors::testing {

using StoreWrite = std::pair<std::string, SettingsStore::Value>;

// One run of the game as the progress components see it: an engine, the platform's
// services over a store (in memory unless given one, a desktop's push platform unless
// given one), and the three shared integers.
// Store writes are recorded from the moment the services stand, so the localization's
// own first-start entry is not among them.
class ProgressWorld {
 public:
  explicit ProgressWorld(SettingsStore settings = SettingsStore::InMemory(),
                         std::unique_ptr<PushMessaging::Platform> push = nullptr,
                         AdService::Mode ads = AdService::Mode::Ready)
      : store(std::move(settings)),
        services(store, engine.GetClock(), Setup(std::move(push), ads)) {
    store.SetWriteListener([this](std::string_view key, const SettingsStore::Value& value) {
      writes.emplace_back(std::string(key), value);
    });
  }

  // A GameInformation linked to the shared integers, on an object of its own.
  GameInformation& AddGameInformation(const std::string& objectName = "GameInformation") {
    GameObject& object = engine.GetWorld().CreateObject(objectName);
    object.SetActive(false);  // so that the links are in place before it is created
    auto* information = object.AddComponent<GameInformation>();
    information->currentScoreValue = &currentScore;
    information->highScoreValue = &highScore;
    information->totalStars = &stars;
    object.SetActive(true);
    return *information;
  }

  void RunFrame() { engine.RunFrame(1.0 / 60); }

  SettingsStore store;
  Engine engine;
  PlatformServices services;
  ServicesInWorld servicesInWorld{engine, services};
  IntegerVariable currentScore;
  IntegerVariable highScore;
  IntegerVariable stars;
  std::vector<StoreWrite> writes;

 private:
  static PlatformServices::Setup Setup(std::unique_ptr<PushMessaging::Platform> push,
                                       AdService::Mode ads) {
    PlatformServices::Setup setup = TestServicesSetup();
    setup.ads = ads;
    setup.push = std::move(push);
    return setup;
  }
};

}  // namespace meteors::testing
