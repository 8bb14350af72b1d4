/*
 * Works out which menu covers the level and gives it a name.
 */
#include "app/level_menu.h"

#include "level/game_manager.h"

namespace meteors {

LevelMenu ShownMenu(const GameManager* manager) {
  if (!manager) return LevelMenu::None;
  // Tested first, so game over wins if the pause menu is active too.
  if (manager->GameOverMenuObject()) return LevelMenu::GameOver;
  const GameObject* pauseMenu = manager->pauseMenu.Get();
  // An existing pause menu counts only while it is active.
  return pauseMenu && pauseMenu->ActiveInHierarchy() ? LevelMenu::Pause : LevelMenu::None;
}

std::string_view LevelMenuName(LevelMenu menu) {
  switch (menu) {
    case LevelMenu::Pause:
      return "pause";
    case LevelMenu::GameOver:
      return "gameOver";
    case LevelMenu::None:
      break;
  }
  return "";
}

}  // namespace meteors
