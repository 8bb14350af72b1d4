/*
 * Drives one level through a run of moments and checks the menu name and the extra-life count
 * after each. The figures reach the level through the gameManager callback, asked at each reading.
 * The moments share that level, so each starts from the state the one before it left, and their
 * order matters.
 */
#include "app/level_figures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level/level_world.h"

namespace meteors {
namespace {

TEST(LevelFiguresTest, WithoutALevelNoMenuShowsAndNoExtraLifeCounts) {
  LevelFigures figures;
  figures.gameManager = [] { return nullptr; };

  EXPECT_EQ(figures.Menu(), "");
  EXPECT_EQ(figures.ExtraLives(), 0);
}

// One moment of a level, after what the player or the game did.
struct Moment {
  std::string name;
  std::function<void(testing::LevelWorld&)> happens;
  std::string menu;
  int extraLives = 0;
};

TEST(LevelFiguresTest, TheMenuAndTheExtraLivesFollowTheLevelThroughALossAndAnExtraLife) {
  testing::LevelWorld level;
  GameManager& manager = level.AddGameManager();
  LevelFigures figures;
  figures.gameManager = [&manager] { return &manager; };
  // The same call toggles: it pauses a running level and resumes a paused one.
  auto pause = [&](testing::LevelWorld&) { manager.PauseGamePlay(); };
  const std::vector<Moment> moments = {
      {"Running", [](testing::LevelWorld& world) { world.RunFrame(); }, ""},
      {"Paused", pause, "pause"},
      {"Resumed", pause, ""},
      // The game-over menu counts once it shows, not while the level is being lost.
      {"Losing",
       [&](testing::LevelWorld& world) {
         manager.SetLoseData();
         // Half the delay leaves the menu still hidden; the 60 frames of the next moment carry the
         // level past the rest.
         world.RunGameSeconds(GameManager::kGameOverMenuDelay / 2);
       },
       ""},
      {"Over", [](testing::LevelWorld& world) { world.RunFrames(60); }, "gameOver"},
      {"ExtraLife", [&](testing::LevelWorld&) { manager.SetExtraLife(); }, "pause", 1},
      {"PlayingOn", pause, "", 1},
  };
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.name);
    moment.happens(level);
    EXPECT_EQ(figures.Menu(), moment.menu);
    EXPECT_EQ(figures.ExtraLives(), moment.extraLives);
  }
}

}  // namespace
}  // namespace meteors
