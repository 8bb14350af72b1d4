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
// game's own privacy policy, a page laid over the screen. While the page is open the back
// key closes it instead of leaving.
class CreditsScreenManager : public Component {
 public:
  static void Describe(TypeBuilder<CreditsScreenManager>& type);

  void OnCreate() override;
  void OnFrame() override;

  void BackButton();
  void PrivacyButton();

  Ref<Canvas> creditsCanvas;
  const Template* privacyPage = nullptr;
  Ref<MessagePanel> privacyPanel;
};

}  // namespace meteors
