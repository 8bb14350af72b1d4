#pragma once

#include "core/integer_variable.h"
#include "level/level_banner.h"

namespace meteors {

template <class T>
class TypeBuilder;
class LocalizedText;

// Announces each new wave with a short banner ("Wave 5"). Only a change of the wave shows
// it: the wave the level opens with is not announced. The words are the phrase of the
// object's LocalizedText, whose figure is the wave.
class WaveBannerController : public LevelBanner {
 public:
  // Unset, the banner never shows.
  IntegerVariable* currentWave = nullptr;

  void OnStart() override;
  void OnFrame() override;

  int ShownWave() const { return shownWave; }

  static void Describe(TypeBuilder<WaveBannerController>& type);

 private:
  LocalizedText* label = nullptr;
  int shownWave = 0;
};

}  // namespace meteors
