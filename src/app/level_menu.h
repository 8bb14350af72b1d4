#pragma once

#include <string_view>

namespace meteors {

class GameManager;

// The menu a level shows over its play, as the trace and the bot see it.
enum class LevelMenu { None, Pause, GameOver };

// nullptr (no level open) shows none. The game-over menu counts once it is on screen, not
// in the losing moments before it.
LevelMenu ShownMenu(const GameManager* manager);

// "", "pause" or "gameOver".
std::string_view LevelMenuName(LevelMenu menu);

}  // namespace meteors
