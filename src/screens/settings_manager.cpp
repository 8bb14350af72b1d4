/*
 * Holds the operations behind the settings panel's buttons: the language buttons set the
 * localization service's language, and credits and tutorial go through the loading screen manager.
 * The mute state lives in the audio manager rather than here, so UpdateMutePicture reads it back
 * both when the panel is enabled and after a press.
 */
#include "screens/settings_manager.h"

#include "core/game_names.h"
#include "platform/data/type_builder.h"
#include "platform/scene/world.h"
#include "platform/services/platform_services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "progress/audio_manager.h"
#include "screens/loading_screen_manager.h"

namespace meteors {

namespace {
const TypeRegistration<SettingsManager> registration;
}  // namespace

void SettingsManager::Describe(TypeBuilder<SettingsManager>& type) {
  // The Image demands on the field and on MuteButton's argument back UpdateMutePicture, which uses
  // the image without a null test.
  type.Field<&SettingsManager::muteButton>("muteButton")
      .Required()
      .TargetRequires<Image>()
      .Field<&SettingsManager::muteOnSprite>("muteOnSprite")
      .Field<&SettingsManager::muteOffSprite>("muteOffSprite")
      .Operation<&SettingsManager::ArabicButton>("ArabicButton")
      .Operation<&SettingsManager::EnglishButton>("EnglishButton")
      .Operation<&SettingsManager::MuteButton>("MuteButton")
      .ArgumentRequires<Image>()
      .Operation<&SettingsManager::CreditsButton>("CreditsButton")
      .Operation<&SettingsManager::TutorialButton>("TutorialButton")
      .Operation<&SettingsManager::CloseSettingsMenu>("CloseSettingsMenu");
}

void SettingsManager::OnEnable() { UpdateMutePicture(*muteButton); }

void SettingsManager::ArabicButton() {
  // No text is told about the change: each showing LocalizedText notices the new language in its
  // own OnFrame.
  GetServices().GetLocalization().SetCurrentLanguage(Localization::kArabic);
}

void SettingsManager::EnglishButton() {
  GetServices().GetLocalization().SetCurrentLanguage(Localization::kEnglish);
}

void SettingsManager::MuteButton(Button* button) {
  AudioManager& audio = AudioManager::Instance(GetWorld());
  // The switch is flipped before the picture is updated, because the sprite is chosen from the new
  // state.
  audio.SetIsAudioOff(!audio.IsAudioOff());
  UpdateMutePicture(*button);
}

void SettingsManager::CreditsButton() {
  // A press while a load is under way does nothing, as LoadScene drops it.
  LoadingScreenManager::Instance(GetWorld()).LoadScene(SceneNames::kCredits.Name());
}

void SettingsManager::TutorialButton() {
  LoadingScreenManager::Instance(GetWorld()).LoadScene(SceneNames::kTutorial.Name());
}

void SettingsManager::CloseSettingsMenu() { Object().GetWorld()->Destroy(Object()); }

void SettingsManager::UpdateMutePicture(const Button& button) const {
  button.GetComponent<Image>()->SetSprite(
      AudioManager::Instance(GetWorld()).IsAudioOff() ? muteOffSprite : muteOnSprite);
}

}  // namespace meteors
