#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;
class Canvas;
class Template;

// The title screen ("MainMenu"): play, shop, settings and tutorial. The first press of play
// offers the tutorial instead of starting the level, and the offer is remembered in the
// saved progress the moment it shows. The back key quits from here, whatever panel is open
// over the screen.
class TitleScreenManager : public Component {
 public:
  static void Describe(TypeBuilder<TitleScreenManager>& type);

  void OnStart() override;
  void OnFrame() override;

  void PlayButton();
  void ShopButton();
  void TutorialButton();
  // One more settings menu on every press, drawn over the canvas's first child and under
  // the rest.
  void OpenSettingsButton();

  bool isAskedAboutTutorial = false;
  Ref<GameObject> tutorialPanel;
  const Template* settingsPanel = nullptr;
  Ref<GameObject> settingsMenu;
  Ref<Canvas> mainScreenCanvas;
};

}  // namespace meteors
