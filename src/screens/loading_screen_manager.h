#pragma once

#include <string>
#include <string_view>

#include "core/persistent_singleton.h"
#include "platform/runtime/async_operation.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace meteors {

template <class T>
class TypeBuilder;
class Canvas;
class Slider;
class Template;

// Every change of screen goes through here: a loading screen with a progress bar over the
// canvas of the scene that is showing, and the new scene loaded in the background, which
// replaces every loaded scene once it is in. Lives for the whole run; the copy placed in
// the first scene carries the loading screen's design.
//
// Decisions kept here:
//  - One load at a time: a request while a load is under way is ignored, so a double tap
//    shows one loading screen and makes one load. Once the new scene is active (the load
//    is done), the next request is taken, from that scene's very first frame.
//  - The loading screen is laid over the registered canvas as its last child, on top of
//    everything, and goes with the old scene. With no live canvas registered (a scene
//    that never registered one) the load goes ahead without a loading screen.
//  - The bar shows progress / 0.9, since the platform's load reaches 0.9 once the data
//    is in and completes only when the new scene is active. It moves once a frame,
//    whatever the time scale, which the loader leaves as it finds it.
class LoadingScreenManager : public PersistentSingleton<LoadingScreenManager> {
 public:
  static void Describe(TypeBuilder<LoadingScreenManager>& type);

  // Returns at once; the loading screen shows and the load starts within the call.
  void LoadScene(std::string_view sceneName);
  // Despite the name, registers the canvas the showing scene draws on.
  void GetCurrentSceneCanvas(Canvas* sceneCanvas);
  bool IsLoading() const;

  // A UI panel with a direct child named "Slider" carrying the bar.
  const Template* loadingScreen = nullptr;
  Ref<Slider> progressBar;
  Ref<Canvas> currentSceneCanvas;
  AsyncOperation loadingOperation;

 private:
  Routine StartLoadScene(std::string sceneName);
  void ShowLoadingScreen();
};

}  // namespace meteors
