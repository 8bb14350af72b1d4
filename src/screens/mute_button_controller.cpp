#include "screens/mute_button_controller.h"

#include "platform/data/type_builder.h"
#include "platform/ui/image.h"
#include "progress/audio_manager.h"

namespace meteors {

namespace {
const ComponentRegistration<MuteButtonController> registration("MuteButtonController");
}  // namespace

void MuteButtonController::Describe(TypeBuilder<MuteButtonController>& type) {
  type.Field("muteOnSprite", &MuteButtonController::muteOnSprite)
      .Field("muteOffSprite", &MuteButtonController::muteOffSprite);
}

void MuteButtonController::OnCreate() { buttonImage = GetComponent<Image>(); }

void MuteButtonController::OnStart() {
  buttonImage->SetSprite(AudioManager::Instance().IsAudioOff() ? muteOnSprite : muteOffSprite);
}

}  // namespace meteors
