#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;
class Canvas;
class MessagePanel;
class Template;

// The credits screen ("Credits"): back to the title screen, by button or back key, and the
// privacy policy, opened in the browser at the application's address for it. When no
// browser opens it, the policy shows in the game instead, laid over the screen, with its
// own close control; the back key still leaves.
class CreditsScreenManager : public Component {
 public:
  static void Describe(TypeBuilder<CreditsScreenManager>& type);

  void OnCreate() override;
  void OnFrame() override;

  void BackButton();
  void PrivacyButton();

  Ref<Canvas> creditsCanvas;
  // The policy shown in the game.
  const Template* privacyPage = nullptr;
  Ref<MessagePanel> privacyPanel;

 private:
  void ShowPrivacyPage();
};

}  // namespace meteors
