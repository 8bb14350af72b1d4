#include "screens/title_screen_manager.h"

#include "core/game_names.h"
#include "platform/data/type_builder.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/services/platform_services.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas.h"
#include "progress/game_information.h"
#include "screens/loading_screen_manager.h"

namespace meteors {

namespace {
const TypeRegistration<TitleScreenManager> registration;

// Under the canvas's first child (the screen itself), over everything after it.
constexpr std::size_t kSettingsSiblingIndex = 1;
}  // namespace

void TitleScreenManager::Describe(TypeBuilder<TitleScreenManager>& type) {
  // Finds the game information, which cannot work made on demand.
  type.NeedsInScene<GameInformation>();
  type.Field<&TitleScreenManager::tutorialPanel>("tutorialPanel")
      .Required()
      .Field<&TitleScreenManager::settingsPanel>("settingsPanel")
      .Required()
      .Field<&TitleScreenManager::mainScreenCanvas>("mainScreenCanvas")
      .Required()
      .Operation<&TitleScreenManager::PlayButton>("PlayButton")
      .Operation<&TitleScreenManager::ShopButton>("ShopButton")
      .Operation<&TitleScreenManager::TutorialButton>("TutorialButton")
      .Operation<&TitleScreenManager::OpenSettingsButton>("OpenSettingsButton");
}

void TitleScreenManager::OnStart() {
  // A level left from its pause or game-over menu leaves the time scale at 0; the title's
  // sky and anything else on game time here must move.
  GetClock().SetTimeScale(1);
  isAskedAboutTutorial = GameInformation::Instance(GetWorld()).GetTutorialCheckStatus();
  LoadingScreenManager::Instance(GetWorld()).GetCurrentSceneCanvas(mainScreenCanvas.Get());
}

void TitleScreenManager::OnFrame() {
  if (GetInput().BackKeyDown()) GetServices().GetApplication().Quit();
}

void TitleScreenManager::PlayButton() {
  if (isAskedAboutTutorial) {
    LoadingScreenManager::Instance(GetWorld()).LoadScene(SceneNames::kLevel.Name());
    return;
  }
  tutorialPanel->SetActive(true);
  isAskedAboutTutorial = true;
  GameInformation::Instance(GetWorld()).SetTutorialCheck(1);
}

void TitleScreenManager::ShopButton() {
  LoadingScreenManager::Instance(GetWorld()).LoadScene(SceneNames::kShop.Name());
}

void TitleScreenManager::TutorialButton() {
  LoadingScreenManager::Instance(GetWorld()).LoadScene(SceneNames::kTutorial.Name());
}

void TitleScreenManager::OpenSettingsButton() {
  GameObject& canvas = mainScreenCanvas->Object();
  GameObject& menu =
      Object().GetWorld()->Instantiate(*settingsPanel, std::nullopt, std::nullopt, &canvas);
  settingsMenu = &menu;
  menu.SetSiblingIndex(kSettingsSiblingIndex);
}

}  // namespace meteors
