/*
 * Keeps a level's state, running, paused or lost, in isGameOver and gamePaused together with the
 * clock's time scale. SetLoseData marks the loss at once, while the menu and the freeze come
 * later, when DisplayMenu runs. From there SetExtraLife removes the meteors and goes back to a
 * paused game, or a button loads another scene. Returning to the application also pauses a running
 * game.
 */
#include "level/game_manager.h"

#include <array>
#include <optional>
#include <vector>

#include "core/game_names.h"
#include "core/game_pool_object_utility.h"
#include "platform/data/type_builder.h"
#include "platform/input/input.h"
#include "platform/services/localization.h"
#include "platform/services/platform_services.h"
#include "platform/storage/settings_store.h"
#include "platform/time/clock.h"
#include "platform/ui/image.h"
#include "progress/audio_manager.h"
#include "screens/loading_screen_manager.h"

namespace meteors {

namespace {

const TypeRegistration<GameManager> registration;

constexpr double kRunning = 1;
constexpr double kFrozen = 0;

// The meteor kinds, in the order their meteors are cleared for an extra life.
constexpr std::array<const ProjectTag*, 4> kClearingOrder = {
    &GameTags::kNormalMeteor, &GameTags::kTeleportationMeteor, &GameTags::kRicochetMeteor,
    &GameTags::kExplosionMeteor};

}  // namespace

void GameManager::Describe(TypeBuilder<GameManager>& type) {
  type.Field<&GameManager::pauseMenu>("pauseMenu")
      .Required()
      .Field<&GameManager::englishGameOverMenu>("englishGameOverMenu")
      .Required()
      .Field<&GameManager::arabicGameOverMenu>("arabicGameOverMenu")
      .Required()
      .Field<&GameManager::pauseButton>("pauseButton")
      .Required()
      .Field<&GameManager::gamePlayCanvas>("gamePlayCanvas")
      .Required()
      .Field<&GameManager::muteOnSprite>("muteOnSprite")
      .Field<&GameManager::muteOffSprite>("muteOffSprite")
      .Operation<&GameManager::PauseGamePlay>("PauseGamePlay")
      .Operation<&GameManager::SetLoseData>("SetLoseData")
      .Operation<&GameManager::SetExtraLife>("SetExtraLife")
      .Operation<&GameManager::ShopButton>("ShopButton")
      .Operation<&GameManager::MainMenuButton>("MainMenuButton")
      .Operation<&GameManager::MuteButton>("MuteButton")
      .ArgumentRequires<Image>()
      .Operation<&GameManager::DisplayMenu>("DisplayMenu");
}

void GameManager::OnCreate() {
  Singleton::OnCreate();
  // The registry is static and outlives the scene. Clearing it must come before this level fills
  // or uses a pool, or those entries would be lost.
  GamePoolObjectUtility::ClearThePool();
  // ShopButton and MainMenuButton leave the time scale alone, so a level left while frozen relies
  // on this reset.
  SetTimeScale(kRunning);
  currentLanguage = GetServices().GetSettings().GetString(Localization::kLanguageKey);
  LoadingScreenManager::Instance(GetWorld()).GetCurrentSceneCanvas(gamePlayCanvas.Get());
}

// The back key only resumes or leaves, it does not pause. After a loss it is ignored until the
// game-over menu exists.
void GameManager::OnFrame() {
  if (!GetInput().BackKeyDown()) return;
  if (isGameOver) {
    if (gameOverMenuObject) MainMenuButton();
    return;
  }
  SetTimeScale(kRunning);
  gamePaused = false;
  pauseMenu->SetActive(false);
}

void GameManager::OnFocusChanged(bool hasFocus) {
  // The pause is applied on return rather than on leaving, so the player comes back to the pause
  // menu.
  const bool cameBack = hasFocus;
  if (cameBack) PauseIfRunning();
}

void GameManager::OnPauseChanged(bool pauseStatus) {
  const bool cameBack = !pauseStatus;
  if (cameBack) PauseIfRunning();
}

void GameManager::PauseIfRunning() {
  // PauseGamePlay is a toggle: without the gamePaused test, a return reported by both callbacks
  // would pause and then resume.
  if (!isGameOver && !gamePaused) PauseGamePlay();
}

void GameManager::PauseGamePlay() {
  gamePaused = !gamePaused;
  SetTimeScale(gamePaused ? kFrozen : kRunning);
  TogglePauseMenu();
}

void GameManager::TogglePauseMenu() {
  if (!isGameOver) pauseMenu->SetActive(gamePaused);
}

void GameManager::SetLoseData() {
  isGameOver = true;
  Invoke("DisplayMenu", kGameOverMenuDelay);
}

void GameManager::DisplayMenu() {
  pauseButton->interactable = false;
  // Any stored language other than kEnglish, including none, selects the Arabic menu.
  const Template* menu =
      currentLanguage == Localization::kEnglish ? englishGameOverMenu : arabicGameOverMenu;
  // A menu is laid out relative to the canvas, so it keeps its designed local pose there.
  gameOverMenuObject = &Object().GetWorld()->Instantiate(*menu, std::nullopt, std::nullopt,
                                                         &gamePlayCanvas->Object());
  SetTimeScale(kFrozen);
  // Set so that SetExtraLife opens the pause menu over the frozen level, and the next
  // PauseGamePlay call resumes it.
  gamePaused = true;
}

void GameManager::SetExtraLife() {
  if (GameObject* menu = gameOverMenuObject.Get()) {
    Object().GetWorld()->Destroy(*menu);
    gameOverMenuObject = nullptr;
  }
  ClearAllMeteors();
  ++extraLivesGranted;
  pauseButton->interactable = true;
  // Must precede TogglePauseMenu, which does nothing while the game is over. As gamePaused is
  // still true, the pause menu appears.
  isGameOver = false;
  TogglePauseMenu();
}

void GameManager::ClearAllMeteors() {
  std::vector<GameObject*> meteors;
  const World& world = *Object().GetWorld();
  // Every kind is gathered before the first is removed, so putting meteors away cannot disturb the
  // search.
  for (const ProjectTag* kind : kClearingOrder) world.FindAllWithTag(*kind, meteors);
  for (GameObject* meteor : meteors) GamePoolObjectUtility::Destroy(*meteor);
}

void GameManager::ShopButton() {
  LoadingScreenManager::Instance(GetWorld()).LoadScene(SceneNames::kShop.Name());
}

void GameManager::MainMenuButton() {
  LoadingScreenManager::Instance(GetWorld()).LoadScene(SceneNames::kMainMenu.Name());
}

void GameManager::MuteButton(Button* button) {
  AudioManager& audio = AudioManager::Instance(GetWorld());
  audio.SetIsAudioOff(!audio.IsAudioOff());
  // Read after the switch, so the picture matches the setting now in force.
  button->GetComponent<Image>()->SetSprite(audio.IsAudioOff() ? muteOffSprite : muteOnSprite);
}

void GameManager::SetTimeScale(double scale) { GetClock().SetTimeScale(scale); }

}  // namespace meteors
