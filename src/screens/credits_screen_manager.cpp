#include "screens/credits_screen_manager.h"

#include "core/game_names.h"
#include "platform/data/type_builder.h"
#include "platform/input/input.h"
#include "platform/services/platform_services.h"
#include "platform/ui/canvas.h"
#include "screens/loading_screen_manager.h"

namespace meteors {

namespace {
const ComponentRegistration<CreditsScreenManager> registration("CreditsScreenManager");
}  // namespace

void CreditsScreenManager::Describe(TypeBuilder<CreditsScreenManager>& type) {
  type.Field("creditsCanvas", &CreditsScreenManager::creditsCanvas)
      .Field("privacyPolicyAddress", &CreditsScreenManager::privacyPolicyAddress)
      .Operation("BackButton", &CreditsScreenManager::BackButton)
      .Operation("PrivacyButton", &CreditsScreenManager::PrivacyButton);
}

void CreditsScreenManager::OnCreate() {
  LoadingScreenManager::Instance().GetCurrentSceneCanvas(creditsCanvas.Get());
}

void CreditsScreenManager::OnFrame() {
  if (Input::Current().BackKeyDown()) BackButton();
}

void CreditsScreenManager::BackButton() {
  LoadingScreenManager::Instance().LoadScene(SceneNames::kMainMenu.Name());
}

void CreditsScreenManager::PrivacyButton() {
  PlatformServices::Current().GetApplication().OpenWebAddress(privacyPolicyAddress);
}

}  // namespace meteors
