#pragma once

#include <vector>

#include "app/level_menu.h"
#include "platform/math/vec2.h"

namespace meteors {

class AdService;
class Application;
class Button;
class Engine;
class GameManager;
class GameObject;
class Input;
class PlatformServices;

// The autoplay bot's finger on the level's menus. It taps a button as a player does,
// through the touch path, at the button's place on screen, after a moment to read the
// menu, and only when nothing else lies over that place:
//  - on the pause menu it resumes;
//  - on the game-over menu it watches the video when the button offers one, and waits
//    while the video plays;
//  - otherwise it replays once per run, unless an extra life has already let it go on;
//  - a game-over menu with nothing left to do (no usable video button, the one replay or
//    extra life spent) ends the run kGameOverSeconds after it showed or after the last
//    tap on it.
// So one run shows the level going on after a loss, by a video or by a replay, and then
// its end.
class BotMenuDriver {
 public:
  static constexpr double kGameOverSeconds = 2;
  static constexpr double kReadSeconds = 1;

  BotMenuDriver(Engine& engine, PlatformServices& services);

  // One frame of the menu that `manager` shows, if any; nullptr when no level is open.
  void Feed(Input& input, const GameManager* manager, double unscaledTime);

 private:
  void OnPauseMenu(Input& input, const GameManager& manager, double unscaledTime);
  void OnGameOverMenu(Input& input, const GameManager& manager, double unscaledTime);
  // False when the button is not on screen or something else would take the touch.
  bool Tap(Input& input, const Button& button, double unscaledTime);
  // The button under `root` whose click calls the operation of that name.
  Button* ButtonCalling(const GameObject& root, std::string_view operation);

  Engine& engine_;
  Application& application_;
  const AdService& ads_;
  LevelMenu menu_ = LevelMenu::None;
  // When the menu showed, or when the bot last tapped on it.
  double since_ = 0;
  // The run's one replay or extra life is spent.
  bool wentOn_ = false;
  int finger_;
  bool fingerDown_ = false;
  Vec2 fingerAt_;
  std::vector<Button*> buttons_;
};

}  // namespace meteors
