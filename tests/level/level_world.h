#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/game_pool_object_utility.h"
#include "level/game_manager.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine.h"
#include "platform/scene/tags_and_layers.h"
#include "platform/scene/template.h"
#include "platform/services/localization.h"
#include "platform/services/platform_services.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "support/services_in_world.h"
#include "support/test_services_setup.h"

namespace meteors::testing {

// One run of the level as its controller sees it: an engine with the platform's services
// (rewarded videos in the given mode, their events delivered every frame) over a store in
// memory, the level's tags and layers, a main camera of orthographic size
// 8 and, once AddGameManager has run, the level's canvas with its pause button, pause
// menu and sound button, and a game manager pointing at them and at two game-over menu
// templates built in code.
class LevelWorld {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;
  static constexpr float kCameraSize = 8;
  static constexpr int kFramesPerMinute = 3600;

  // Tables that name what the level needs, unless the project's own are in place (an
  // AssetLibrary read them).
  enum class Tags { Level, Project };

  explicit LevelWorld(Tags tags = Tags::Level, AdService::Mode ads = AdService::Mode::Timed)
      : services(store, engine.GetClock(), WithAds(ads)) {
    if (tags == Tags::Level) {
      TagsAndLayers::Configure(
          {"Untagged", Camera::kMainTag.Name(), "NormalMeteor", "RicochetMeteor", "ExplosionMeteor",
           "TeleportationMeteor", "Ground_Base"},
          {"Default", "Meteors", "Thrown_Meteor", "Pickups", "People"});
    }
    GamePoolObjectUtility::ClearThePool();
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainTag);
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    camera = cameraObject.AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    // The game-over menus keep their designed place under the canvas.
    englishMenu.Root().GetTransform().SetLocalPosition({3, 4, 0});
    arabicMenu.Root().GetTransform().SetLocalPosition({3, 4, 0});
  }

  // The language the game manager reads when it is created.
  void StoreLanguage(std::string_view language) {
    store.SetString(Localization::kLanguageKey, language);
  }

  GameManager& AddGameManager() {
    canvasObject = &world.CreateObject("Level Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    pauseButton = &AddButton("Pause Button");
    soundButton = &AddButton("Sound Button");
    soundButton->GetComponent<Image>()->SetSprite(kSoundOn);
    pauseMenu = &world.CreateObject("Pause Menu");
    pauseMenu->SetParent(canvasObject, false);
    pauseMenu->SetActive(false);

    GameObject& object = world.CreateObject("Game Manager");
    object.SetActive(false);  // so that the links are in place before it is created
    gameManager = object.AddComponent<GameManager>();
    gameManager->pauseMenu = pauseMenu;
    gameManager->englishGameOverMenu = &englishMenu;
    gameManager->arabicGameOverMenu = &arabicMenu;
    gameManager->pauseButton = pauseButton;
    gameManager->gamePlayCanvas = canvas;
    gameManager->muteOnSprite = kSoundOn;
    gameManager->muteOffSprite = kSoundOff;
    object.SetActive(true);
    return *gameManager;
  }

  // The game-over menu under the canvas, or nullptr.
  GameObject* ShownGameOverMenu() const {
    for (std::size_t i = 0; i < canvasObject->ChildCount(); ++i) {
      GameObject* child = canvasObject->Child(i);
      if (child->Name() == englishMenu.Name() || child->Name() == arabicMenu.Name()) return child;
    }
    return nullptr;
  }
  int ShownGameOverMenuCount() const {
    int count = 0;
    for (std::size_t i = 0; i < canvasObject->ChildCount(); ++i) {
      const std::string& name = canvasObject->Child(i)->Name();
      if (name == englishMenu.Name() || name == arabicMenu.Name()) ++count;
    }
    return count;
  }

  double TimeScale() { return engine.GetClock().TimeScale(); }
  double GameTime() { return engine.GetClock().GameTime(); }

  void RunFrame() { engine.RunFrame(kFrameSeconds); }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
  }
  // Frames until `seconds` more of game time have passed (a frame at a time); gives up
  // after a minute of frames, when time stands still.
  void RunGameSeconds(double seconds) {
    const double end = GameTime() + seconds;
    for (int frame = 0; frame < kFramesPerMinute && GameTime() < end; ++frame) RunFrame();
  }

  inline static const Sprite kSoundOn{"ui/level/sound_on", "sound_on.svg"};
  inline static const Sprite kSoundOff{"ui/level/sound_off", "sound_off.svg"};

  SettingsStore store = SettingsStore::InMemory();
  Engine engine;
  PlatformServices services;
  ServicesInWorld servicesInWorld{engine, services};
  World& world = engine.GetWorld();
  Camera* camera = nullptr;
  Template englishMenu{std::make_unique<GameObject>("English Game Over Menu")};
  Template arabicMenu{std::make_unique<GameObject>("Arabic Game Over Menu")};
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  Button* pauseButton = nullptr;
  Button* soundButton = nullptr;
  GameObject* pauseMenu = nullptr;
  GameManager* gameManager = nullptr;

 private:
  static PlatformServices::Setup WithAds(AdService::Mode ads) {
    PlatformServices::Setup setup = TestServicesSetup();
    setup.ads = ads;
    return setup;
  }
  Button& AddButton(std::string name) {
    GameObject& object = world.CreateObject(std::move(name));
    object.SetParent(canvasObject, false);
    object.AddComponent<Image>();
    return *object.AddComponent<Button>();
  }
};

}  // namespace meteors::testing
