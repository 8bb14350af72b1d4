#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/assets/asset_library.h"
#include "platform/audio/audio_listener.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/scene_activation.h"
#include "platform/services/platform_services.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/ui_layout.h"
#include "screens/loading_screen_manager.h"
#include "support/services_in_world.h"
#include "support/test_services_setup.h"

namespace meteors::testing {

// A run of the game's real screens: the project's assets, the platform's services over
// an in-memory store and an engine on the default portrait screen, with one of the
// game's scenes opened as at start-up. Buttons are pressed with real touches.
class ScreensWorld {
 public:
  // One physics step a frame, so that every frame shows its touches.
  static constexpr double kFrame = Clock::kPhysicsStep;

  explicit ScreensWorld(std::string_view language = Localization::kEnglish,
                        PlatformServices::Setup setup = TestServicesSetup())
      : services(store, engine.GetClock(), std::move(setup)) {
    services.GetLocalization().SetCurrentLanguage(language);
    engine.GetSceneLoader().SetAssets(&library);
  }
  ~ScreensWorld() { AudioListener::SetVolume(1, nullptr); }

  void Open(std::string_view scene) {
    ActivateScene(engine, library.ReadScene(scene));
    RunFrame();  // the screen's own before-first-frame work
  }

  void RunFrame() { engine.RunFrame(kFrame); }

  // An object of the showing scene by its path of names from a root object.
  GameObject& Find(std::string_view path) {
    GameObject* found = nullptr;
    engine.GetWorld().ForEachActiveObject([&](GameObject& object) {
      if (!found && PathOf(object) == path) found = &object;
    });
    if (!found) throw std::runtime_error("no active object " + std::string(path));
    return *found;
  }

  // A finger down on the object's centre, then up one frame later.
  void Tap(const GameObject& object) {
    const Vec2 size{static_cast<float>(engine.GetScreen().PixelWidth()),
                    static_cast<float>(engine.GetScreen().PixelHeight())};
    const Vec2 point = UiLayout::ScreenRect(object, size).value().Center();
    engine.GetInput().Press(0, point);
    RunFrame();
    engine.GetInput().Release(0, point);
    RunFrame();
  }
  void Tap(std::string_view path) { Tap(Find(path)); }

  void PressBack() {
    engine.GetInput().PressBack();
    RunFrame();
  }

  LoadingScreenManager& Loader() { return LoadingScreenManager::Instance(engine.GetWorld()); }
  // The scene the load under way goes to; "" when none is under way.
  std::string Loading() {
    return Loader().IsLoading() ? Loader().loadingOperation.SceneName() : std::string();
  }

  SettingsStore store = SettingsStore::InMemory();
  // Before the engine, whose loader may still be reading a scene when it goes.
  AssetLibrary library{METEORS_ASSETS_DIR};
  Engine engine;
  PlatformServices services;
  ServicesInWorld servicesInWorld{engine, services};

 private:
  static std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* parent = object.Parent(); parent; parent = parent->Parent()) {
      path = parent->Name() + "/" + path;
    }
    return path;
  }
};

}  // namespace meteors::testing
