/*
 * Runs the credits screen: it gives its canvas to the loading screen manager, returns to the main
 * menu by button or back key, and asks the platform to open the privacy policy's web address. The
 * callback passed with that request shows the policy in a MessagePanel inside the game instead,
 * and privacyPanel remembers the panel that was opened.
 */
#include "screens/credits_screen_manager.h"

#include "core/game_names.h"
#include "platform/data/type_builder.h"
#include "platform/input/input.h"
#include "platform/services/platform_services.h"
#include "platform/ui/canvas.h"
#include "screens/loading_screen_manager.h"
#include "screens/message_panel.h"

namespace meteors {

namespace {
const TypeRegistration<CreditsScreenManager> registration;
}  // namespace

void CreditsScreenManager::Describe(TypeBuilder<CreditsScreenManager>& type) {
  type.Field<&CreditsScreenManager::creditsCanvas>("creditsCanvas")
      .Required()
      .Field<&CreditsScreenManager::privacyPage>("privacyPage")
      .Required()
      .TargetRequires<MessagePanel>()
      .Operation<&CreditsScreenManager::BackButton>("BackButton")
      .Operation<&CreditsScreenManager::PrivacyButton>("PrivacyButton");
}

void CreditsScreenManager::OnCreate() {
  LoadingScreenManager::Instance(GetWorld()).GetCurrentSceneCanvas(creditsCanvas.Get());
}

void CreditsScreenManager::OnFrame() {
  if (GetInput().BackKeyDown()) BackButton();
}

void CreditsScreenManager::BackButton() {
  LoadingScreenManager::Instance(GetWorld()).LoadScene(SceneNames::kMainMenu.Name());
}

void CreditsScreenManager::PrivacyButton() {
  Application& application = GetServices().GetApplication();
  application.OpenWebAddress(application.PrivacyPolicyAddress(),
                             [self = Ref<CreditsScreenManager>(this)] {
                               // The callback may run after this screen is gone, so it holds a Ref
                               // and tests it instead of capturing a bare this.
                               if (self) self->ShowPrivacyPage();
                             });
}

void CreditsScreenManager::ShowPrivacyPage() {
  // A further callback while a panel is on record does not stack a second one.
  if (privacyPanel) return;
  privacyPanel = &MessagePanel::Open(*privacyPage, creditsCanvas->Object());
}

}  // namespace meteors
