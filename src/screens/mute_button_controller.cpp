/*
 * OnCreate fetches the image that Describe requires on the same object, and OnStart picks one of
 * two sprites for it from the audio manager's switch.
 */
#include "screens/mute_button_controller.h"

#include "platform/data/type_builder.h"
#include "platform/ui/image.h"
#include "progress/audio_manager.h"

namespace meteors {

namespace {
const TypeRegistration<MuteButtonController> registration;
}  // namespace

void MuteButtonController::Describe(TypeBuilder<MuteButtonController>& type) {
  type.Field<&MuteButtonController::muteOnSprite>("muteOnSprite")
      .Field<&MuteButtonController::muteOffSprite>("muteOffSprite");
  type.Requires<Image>();
}

void MuteButtonController::OnCreate() { buttonImage = GetComponent<Image>(); }

void MuteButtonController::OnStart() {
  // SettingsManager pairs its own sprites of the same names the other way round, so the two sets
  // are not interchangeable.
  buttonImage->SetSprite(AudioManager::Instance(GetWorld()).IsAudioOff() ? muteOnSprite
                                                                         : muteOffSprite);
}

}  // namespace meteors
