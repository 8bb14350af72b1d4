#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace meteors {

template <class T>
class TypeBuilder;
class Canvas;

// The credits screen ("Credits"): back to the title screen, by button or back key, and the
// privacy-policy page in the browser.
class CreditsScreenManager : public Component {
 public:
  static void Describe(TypeBuilder<CreditsScreenManager>& type);

  void OnCreate() override;
  void OnFrame() override;

  void BackButton();
  void PrivacyButton();

  Ref<Canvas> creditsCanvas;
  // The application's privacy-policy page.
  std::string privacyPolicyAddress;
};

}  // namespace meteors
