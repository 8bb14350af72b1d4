/*
 * Hands its canvas to the loading screen manager on creation, then polls the back key on each
 * frame. The key and the "BackButton" operation end in the same method, so both ways out load the
 * same scene through that manager.
 */
#include "screens/placeholder_screen.h"

#include "core/game_names.h"
#include "platform/data/type_builder.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "screens/loading_screen_manager.h"

namespace meteors {

namespace {
const TypeRegistration<PlaceholderScreen> registration;
}  // namespace

void PlaceholderScreen::Describe(TypeBuilder<PlaceholderScreen>& type) {
  type.Field<&PlaceholderScreen::screenCanvas>("screenCanvas")
      .Required()
      .Operation<&PlaceholderScreen::BackButton>("BackButton");
}

void PlaceholderScreen::OnCreate() {
  LoadingScreenManager::Instance().GetCurrentSceneCanvas(screenCanvas.Get());
}

void PlaceholderScreen::OnFrame() {
  if (Input::Current().BackKeyDown()) BackButton();
}

void PlaceholderScreen::BackButton() {
  LoadingScreenManager::Instance().LoadScene(SceneNames::kMainMenu.Name());
}

}  // namespace meteors
