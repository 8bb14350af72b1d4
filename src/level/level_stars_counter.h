#pragma once

#include "platform/scene/component.h"

namespace meteors {

template <class T>
class TypeBuilder;
class LocalizedText;

// Shows on the HUD the stars collected in this level, the figure the game-over menu shows,
// as the figure of the LocalizedText of its object. A scene without a star spawner shows 0.
class LevelStarsCounter : public Component {
 public:
  void OnStart() override;
  void OnFrame() override;

  static void Describe(TypeBuilder<LevelStarsCounter>& type);

 private:
  int LevelStars() const;

  LocalizedText* label = nullptr;
  int shownStars = 0;
};

}  // namespace meteors
