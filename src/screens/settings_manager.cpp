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
const ComponentRegistration<SettingsManager> registration("SettingsManager");
}  // namespace

void SettingsManager::Describe(TypeBuilder<SettingsManager>& type) {
  type.Field("muteButton", &SettingsManager::muteButton)
      .Field("muteOnSprite", &SettingsManager::muteOnSprite)
      .Field("muteOffSprite", &SettingsManager::muteOffSprite)
      .Operation("ArabicButton", &SettingsManager::ArabicButton)
      .Operation("EnglishButton", &SettingsManager::EnglishButton)
      .Operation("MuteButton", &SettingsManager::MuteButton)
      .Operation("CreditsButton", &SettingsManager::CreditsButton)
      .Operation("TutorialButton", &SettingsManager::TutorialButton)
      .Operation("CloseSettingsMenu", &SettingsManager::CloseSettingsMenu);
}

void SettingsManager::OnEnable() { UpdateMutePicture(*muteButton); }

void SettingsManager::ArabicButton() {
  PlatformServices::Current().GetLocalization().SetCurrentLanguage(Localization::kArabic);
}

void SettingsManager::EnglishButton() {
  PlatformServices::Current().GetLocalization().SetCurrentLanguage(Localization::kEnglish);
}

void SettingsManager::MuteButton(Button* button) {
  AudioManager& audio = AudioManager::Instance();
  audio.SetIsAudioOff(!audio.IsAudioOff());
  UpdateMutePicture(*button);
}

void SettingsManager::CreditsButton() {
  LoadingScreenManager::Instance().LoadScene(SceneNames::kCredits.Name());
}

void SettingsManager::TutorialButton() {
  LoadingScreenManager::Instance().LoadScene(SceneNames::kTutorial.Name());
}

void SettingsManager::CloseSettingsMenu() { Object().GetWorld()->Destroy(Object()); }

void SettingsManager::UpdateMutePicture(const Button& button) const {
  button.GetComponent<Image>()->SetSprite(AudioManager::Instance().IsAudioOff() ? muteOffSprite
                                                                                : muteOnSprite);
}

}  // namespace meteors
