#pragma once

#include <string>

#include "core/integer_variable.h"
#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The game-over menu: the level's figures as they stand when the menu opens, one rewarded
// video for an extra life, and the ways out (replay, rate, shop, main menu). It is made
// anew for every loss and works at time scale 0.
//
// Extra lives are counted per level, not per menu: the count starts from the extra lives
// the game manager has granted in this level, so a later loss in the same level offers no
// video once the limit is reached.
class GameOverMenuController : public Component {
 public:
  int extraLifeAdsCounter = 0;
  int maxTimesToGainExtraLife = 1;
  // The game's page in the application store, a setting of the release; with none, the
  // rate control opens nothing (the log says so).
  std::string androidStoreUrl;
  IntegerVariable* currentScoreValue = nullptr;
  IntegerVariable* highScoreValue = nullptr;
  IntegerVariable* currentWaveValue = nullptr;
  Ref<Text> totalStars;
  Ref<Text> currentScore;
  Ref<Text> highScore;
  Ref<Text> currentWave;
  Ref<Button> watchVideoBtn;
  // Shown, with its sound on the shared player, only when the level's score passed the
  // best stored before the level; a menu without one says nothing of it.
  Ref<GameObject> newBestBadge;
  SoundClip newBestSound;

  // Fills in the figures and decides, once for this menu, whether the video button shows.
  void OnStart() override;

  // Asks once for a video that grants an extra life.
  void WatchVideoButton();
  void ReplayButton();
  void RateButton();
  void ShopButton();
  void MainMenuButton();

  static void Describe(TypeBuilder<GameOverMenuController>& type);

 private:
  void SetGameOverData();
  void ShowNewBest();
};

}  // namespace meteors
