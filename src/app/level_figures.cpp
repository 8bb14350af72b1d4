/*
 * Keeps pointers to the shared variables instead of copies of their values, so each getter reads
 * the variable as it stands at the call, with no second lookup.
 */
#include "app/level_figures.h"

#include <string_view>

#include "app/level_menu.h"
#include "core/integer_variable.h"
#include "level/game_manager.h"
#include "platform/assets/asset_library.h"

namespace meteors {

namespace {

const IntegerVariable* SharedInteger(AssetLibrary& library, std::string_view name) {
  // The cast gives nullptr for an asset of another type too, and ValueOf then reads 0.
  return dynamic_cast<const IntegerVariable*>(library.FindAsset(name));
}

}  // namespace

// levelStars and gameManager are left empty here, for the caller to assign.
LevelFigures LevelFigures::Find(AssetLibrary& library) {
  LevelFigures figures;
  figures.score = SharedInteger(library, "CurrentScore");
  figures.highScore = SharedInteger(library, "HighScore");
  figures.wave = SharedInteger(library, "CurrentWave");
  figures.totalStars = SharedInteger(library, "TotalStars");
  return figures;
}

int LevelFigures::ExtraLives() const {
  const GameManager* manager = Manager();
  return manager ? manager->ExtraLivesGranted() : 0;
}

std::string_view LevelFigures::Menu() const { return LevelMenuName(ShownMenu(Manager())); }

int LevelFigures::ValueOf(const IntegerVariable* variable) {
  return variable ? variable->IntegerValue() : 0;
}

}  // namespace meteors
