/*
 * Fills in the game-over menu once when it starts, then passes each button press on to another
 * manager or service. OnStart first adds the extra lives already granted to the counter, because
 * SetGameOverData compares that counter with the limit to decide on the video button. Score, high
 * score and wave are read from shared integer variables, while the stars come from the stars
 * manager. Replay, shop and main menu leave by handing a scene name to the loading screen manager.
 */
#include "level/game_over_menu_controller.h"

#include <string>

#include "core/game_names.h"
#include "level/game_manager.h"
#include "level/score_manager.h"
#include "pickups/stars_manager.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/scene/world.h"
#include "platform/services/platform_services.h"
#include "progress/ads_manager.h"
#include "progress/audio_manager.h"
#include "screens/loading_screen_manager.h"

namespace meteors {

namespace {

const TypeRegistration<GameOverMenuController> registration;

constexpr bool kRequestingExtraLife = false;

}  // namespace

void GameOverMenuController::Describe(TypeBuilder<GameOverMenuController>& type) {
  type.Field<&GameOverMenuController::extraLifeAdsCounter>("extraLifeAdsCounter")
      .Within(-DataLimits::kAmount, DataLimits::kAmount)
      .Field<&GameOverMenuController::maxTimesToGainExtraLife>("maxTimesToGainExtraLife")
      .Within(-DataLimits::kAmount, DataLimits::kAmount)
      .Field<&GameOverMenuController::androidStoreUrl>("androidStoreUrl")
      .Field<&GameOverMenuController::currentScoreValue>("currentScoreValue")
      .Required()
      .Field<&GameOverMenuController::highScoreValue>("highScoreValue")
      .Required()
      .Field<&GameOverMenuController::currentWaveValue>("currentWaveValue")
      .Required()
      .Field<&GameOverMenuController::totalStars>("totalStars")
      .Required()
      .Field<&GameOverMenuController::currentScore>("currentScore")
      .Required()
      .Field<&GameOverMenuController::highScore>("highScore")
      .Required()
      .Field<&GameOverMenuController::currentWave>("currentWave")
      .Required()
      .Field<&GameOverMenuController::watchVideoBtn>("watchVideoBtn")
      .Required()
      .Field<&GameOverMenuController::newBestBadge>("newBestBadge")
      .Field<&GameOverMenuController::newBestSound>("newBestSound")
      .Operation<&GameOverMenuController::WatchVideoButton>("WatchVideoButton")
      .Operation<&GameOverMenuController::ReplayButton>("ReplayButton")
      .Operation<&GameOverMenuController::RateButton>("RateButton")
      .Operation<&GameOverMenuController::ShopButton>("ShopButton")
      .Operation<&GameOverMenuController::MainMenuButton>("MainMenuButton");
}

void GameOverMenuController::OnStart() {
  // Added to the stored value rather than assigned, so that value acts as a starting offset. With
  // the defaults 0 and 1, the first loss compares 0 < 1 and may offer a video; after one granted
  // life 1 < 1 fails and the button stays hidden.
  extraLifeAdsCounter += GameManager::Instance(GetWorld()).ExtraLivesGranted();
  SetGameOverData();
  ShowNewBest();
}

void GameOverMenuController::SetGameOverData() {
  currentScore->SetText(std::to_string(currentScoreValue->IntegerValue()));
  highScore->SetText(std::to_string(highScoreValue->IntegerValue()));
  totalStars->SetText(std::to_string(StarsManager::Instance(GetWorld()).GetLevelCollectedStars()));
  currentWave->SetText(std::to_string(currentWaveValue->IntegerValue()));
  // Tested once: a video that becomes ready later does not bring the button back.
  const bool offered = extraLifeAdsCounter < maxTimesToGainExtraLife &&
                       AdsManager::Instance(GetWorld()).IsRewardVideoReady();
  // The ads manager is asked only while the limit is not reached, since && stops at a false left
  // side.
  watchVideoBtn->Object().SetActive(offered);
}

void GameOverMenuController::ShowNewBest() {
  // The badge is not a required field, and without it the sound is not played either.
  if (!newBestBadge) return;
  const bool newBest = ScoreManager::Instance(GetWorld()).IsNewBest();
  // Set for both outcomes, so a badge left active in the template is hidden when there is no new
  // best.
  newBestBadge->SetActive(newBest);
  if (!newBest) return;
  if (const AudioManager* audio = AudioManager::Present(GetWorld()))
    audio->PlayOneShot(newBestSound);
}

void GameOverMenuController::WatchVideoButton() {
  ++extraLifeAdsCounter;
  // Disabled before the request goes out. The button remains visible, because its visibility is
  // decided only in SetGameOverData, which runs once from OnStart.
  watchVideoBtn->interactable = false;
  AdsManager::Instance(GetWorld()).OpenRewardVideo(kRequestingExtraLife);
}

void GameOverMenuController::ReplayButton() {
  // The active scene's own name is used instead of a fixed one, so the menu replays whichever
  // scene it was opened in.
  LoadingScreenManager::Instance(GetWorld()).LoadScene(Object().GetWorld()->ActiveSceneName());
}

void GameOverMenuController::RateButton() {
  GetServices().GetApplication().OpenWebAddress(androidStoreUrl);
}

void GameOverMenuController::ShopButton() {
  LoadingScreenManager::Instance(GetWorld()).LoadScene(SceneNames::kShop.Name());
}

void GameOverMenuController::MainMenuButton() {
  LoadingScreenManager::Instance(GetWorld()).LoadScene(SceneNames::kMainMenu.Name());
}

}  // namespace meteors
