#pragma once

#include "core/integer_variable.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Gives the score counter a short pulse, a little larger and warmer for a moment, each
// time the score it shows rises. The size moves in whole steps of `stepPixels`, so a pulse
// draws the counter at only a few sizes.
class ScoreCounterPulse : public Component {
 public:
  // Unset, the counter never pulses.
  IntegerVariable* currentScore = nullptr;
  float pulseSeconds = 0.25f;
  int growPixels = 8;
  int stepPixels = 4;
  Color flashColor{1, 0.85f, 0.29f, 1};

  // Takes the counter's designed look and the score as it stands.
  void OnStart() override;
  void OnFrame() override;

  bool IsPulsing() const { return age < pulseSeconds; }

  static void Describe(TypeBuilder<ScoreCounterPulse>& type);

 private:
  Text* text = nullptr;
  int baseFontSize = 0;
  Color baseColor;
  int shownScore = 0;
  float age = 0;
};

}  // namespace meteors
