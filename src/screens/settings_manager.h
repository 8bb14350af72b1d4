#pragma once

#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;
class Button;

// The settings menu, a panel the title screen lays on its canvas: language, sound, credits,
// tutorial, and closing itself. The language is the localization service's, which stores
// the choice at once.
//
// The mute picture: muteOffSprite while the sound is off, muteOnSprite while it is on.
class SettingsManager : public Component {
 public:
  static void Describe(TypeBuilder<SettingsManager>& type);

  void OnEnable() override;

  void ArabicButton();
  void EnglishButton();
  // Turns the sound off or on, then updates the picture of the button pressed.
  void MuteButton(Button* button);
  void CreditsButton();
  void TutorialButton();
  void CloseSettingsMenu();

  Ref<Button> muteButton;
  Sprite muteOnSprite;
  Sprite muteOffSprite;

 private:
  void UpdateMutePicture(const Button& button) const;
};

}  // namespace meteors
