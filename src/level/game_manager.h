#pragma once

#include <string>

#include "core/singleton.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The controller of the level being played. Freezing is the global time scale: 0 stops
// everything on game time while the UI goes on. The two flags give four states:
//   Running   not paused, not over   time scale 1
//   Paused    paused,     not over   time scale 0, pause menu shown
//   Losing    not paused, over       time scale 1, game-over menu due in 0.6 s
//   Over      paused,     over       time scale 0, game-over menu shown
// While the level is over the pause menu never opens and the application's focus and
// pause events change nothing; the back key does nothing while losing and leaves for the
// main menu from the game-over menu. A player who comes back to the
// game (focus regained, application resumed) finds a running level paused; going away
// changes nothing.
//
// The game manager must be created before anything in the level is spawned: its creation
// empties the pool registry, whose entries of an earlier load died with their scene.
class GameManager : public Singleton<GameManager> {
 public:
  static constexpr float kGameOverMenuDelay = 0.6f;

  Ref<GameObject> pauseMenu;
  // Each carries the game-over menu's own behaviour; they differ in texts and layout.
  const Template* englishGameOverMenu = nullptr;
  const Template* arabicGameOverMenu = nullptr;
  Ref<Button> pauseButton;
  // Menus are placed under it, and the scene loader lays its loading screen over it.
  Ref<Canvas> gamePlayCanvas;
  Sprite muteOnSprite;
  Sprite muteOffSprite;

  // Empties the pool registry, sets the time scale to 1, reads the stored language once
  // and registers the level's canvas with the scene loader.
  void OnCreate() override;
  // The back key resumes a paused level; it never pauses.
  // On the game-over menu it is the menu's way to the main menu.
  void OnFrame() override;
  void OnFocusChanged(bool hasFocus) override;
  void OnPauseChanged(bool pauseStatus) override;

  void PauseGamePlay();
  // The ground base was hit: the game-over menu follows after 0.6 s of game time.
  void SetLoseData();
  // A rewarded video was watched to the end: the menu and every meteor go, and the level
  // waits paused on the pause menu.
  void SetExtraLife();
  void ShopButton();
  void MainMenuButton();
  // Switches the sound and shows the new state on the button's own image.
  void MuteButton(Button* button);

  bool IsGamePaused() const { return gamePaused; }
  bool IsGameOver() const { return isGameOver; }
  // In this load of the level; a replay starts again from 0.
  int ExtraLivesGranted() const { return extraLivesGranted; }
  GameObject* GameOverMenuObject() const { return gameOverMenuObject.Get(); }

  static void Describe(TypeBuilder<GameManager>& type);

 private:
  // Run by the delayed call "DisplayMenu".
  void DisplayMenu();
  void TogglePauseMenu();
  void PauseIfRunning();
  void ClearAllMeteors();
  void SetTimeScale(double scale);

  bool gamePaused = false;
  bool isGameOver = false;
  std::string currentLanguage;
  int extraLivesGranted = 0;
  Ref<GameObject> gameOverMenuObject;
};

}  // namespace meteors
