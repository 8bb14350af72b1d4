#pragma once

#include "level/level_banner.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Shows "New best!" the moment the level's score passes the best stored before the level,
// by the score keeper's rule, the one the game-over menu follows; once per level, so an
// extra life that goes on past it shows nothing more.
class NewBestBannerController : public LevelBanner {
 public:
  void OnFrame() override;

  static void Describe(TypeBuilder<NewBestBannerController>& type);

 private:
  bool shown = false;
};

}  // namespace meteors
