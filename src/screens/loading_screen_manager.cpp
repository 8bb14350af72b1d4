/*
 * LoadScene drops a request while a load is running, and otherwise starts a routine that lays the
 * loading screen over the registered canvas, begins the load and feeds its progress to the slider
 * frame by frame. loadingOperation is shared state: IsLoading reads it to guard the next request,
 * while the routine watches its own copy.
 */
#include "screens/loading_screen_manager.h"

#include <algorithm>

#include "platform/data/type_builder.h"
#include "platform/runtime/scene_loader.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"

namespace meteors {

namespace {
const TypeRegistration<LoadingScreenManager> registration;

constexpr const char* kSliderChild = "Slider";
}  // namespace

void LoadingScreenManager::Describe(TypeBuilder<LoadingScreenManager>& type) {
  // Every scene holds one through the PersistentManagers template: one made on demand
  // would have no loading screen.
  type.Field<&LoadingScreenManager::loadingScreen>("loadingScreen")
      .Required()
      .Operation<&LoadingScreenManager::LoadScene>("LoadScene")
      .Operation<&LoadingScreenManager::GetCurrentSceneCanvas>("GetCurrentSceneCanvas");
}

void LoadingScreenManager::LoadScene(std::string_view sceneName) {
  if (IsLoading()) return;
  // A coroutine can rely only on parameters it owns, so the caller's view is copied into a string
  // here.
  StartRoutine(StartLoadScene(std::string(sceneName)));
}

void LoadingScreenManager::GetCurrentSceneCanvas(Canvas* sceneCanvas) {
  currentSceneCanvas = sceneCanvas;
}

bool LoadingScreenManager::IsLoading() const {
  // An operation without a scene name counts as no load at all, whatever IsDone would say.
  return !loadingOperation.SceneName().empty() && !loadingOperation.IsDone();
}

void LoadingScreenManager::ShowLoadingScreen() {
  // Cleared first, so that without a canvas or a slider child the routine finds no bar instead of
  // one from an earlier load.
  progressBar = nullptr;
  Canvas* canvas = currentSceneCanvas.Get();
  if (!canvas || !loadingScreen) return;
  GameObject& screen = Object().GetWorld()->Instantiate(*loadingScreen, std::nullopt, std::nullopt,
                                                        &canvas->Object());
  if (GameObject* slider = screen.FindChild(kSliderChild))
    progressBar = slider->GetComponent<Slider>();
}

Routine LoadingScreenManager::StartLoadScene(std::string sceneName) {
  ShowLoadingScreen();
  loadingOperation = GetSceneLoader().LoadSceneAsync(std::move(sceneName));
  // This routine follows its own load, whatever later requests put in loadingOperation.
  const AsyncOperation operation = loadingOperation;
  while (!operation.IsDone()) {
    // Looked up again each frame, because the bar can go with the old scene while the routine
    // still runs.
    if (Slider* bar = progressBar.Get()) {
      // Progress 0.45 shows as 0.5; past 0.9 the quotient exceeds 1 and is clamped to a full bar.
      bar->SetValue(std::clamp(operation.Progress() / AsyncOperation::kDataLoaded, 0.0f, 1.0f));
    }
    co_await WaitForFrame();
  }
}

}  // namespace meteors
