#pragma once

#include <functional>
#include <string_view>

namespace meteors {

class AssetLibrary;
class GameManager;
class IntegerVariable;

// The figures of play that the trace and the statistics show. Score, best score, wave and
// star balance are the game's shared integer variables, looked up once by name (a data
// asset keeps its identity for the whole run); the stars of the current level come from
// whatever counts them, and the extra lives and the menu shown from the level's game
// manager, whichever is open. A figure without a source reads 0 (the menu "").
struct LevelFigures {
  const IntegerVariable* score = nullptr;
  const IntegerVariable* highScore = nullptr;
  const IntegerVariable* wave = nullptr;
  const IntegerVariable* totalStars = nullptr;
  std::function<int()> levelStars;
  std::function<const GameManager*()> gameManager;

  // The shared variables of `library`, read now unless already read.
  static LevelFigures Find(AssetLibrary& library);

  int Score() const { return ValueOf(score); }
  int HighScore() const { return ValueOf(highScore); }
  int Wave() const { return ValueOf(wave); }
  int TotalStars() const { return ValueOf(totalStars); }
  int LevelStars() const { return levelStars ? levelStars() : 0; }
  // Used in this level.
  int ExtraLives() const;
  // "", "pause" or "gameOver".
  std::string_view Menu() const;

 private:
  static int ValueOf(const IntegerVariable* variable);
  const GameManager* Manager() const { return gameManager ? gameManager() : nullptr; }
};

}  // namespace meteors
