#pragma once

#include <string>

#include "core/integer_variable.h"
#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace meteors {

template <class T>
class TypeBuilder;

// Announces each new wave with a short banner ("Wave 5") that slides in, holds and fades.
// Only a change of the wave shows it: the wave the level opens with is not announced.
// The banner is a text on this object, so it takes no touch.
//
// The phrase holds "{0}" where the wave goes; it is translated once, when the banner starts.
class WaveBannerController : public Component {
 public:
  // Unset, the banner never shows.
  IntegerVariable* currentWave = nullptr;
  std::string phrase = "WaveBanner";
  float showSeconds = 1.6f;
  float fadeInSeconds = 0.2f;
  float fadeOutSeconds = 0.5f;
  // Reference pixels the banner slides down while it fades in.
  float slidePixels = 24;
  // Played on the run's shared sound player, so the sound switch applies.
  SoundClip bannerSound;

  void OnStart() override;
  void OnFrame() override;

  bool IsShowing() const { return age < showSeconds; }
  int ShownWave() const { return shownWave; }

  static void Describe(TypeBuilder<WaveBannerController>& type);

 private:
  void Show(int wave);
  void Place(float t);

  Text* text = nullptr;
  RectTransform* rect = nullptr;
  Vec2 restPosition;
  std::string format;
  int shownWave = 0;
  float age = 0;
};

}  // namespace meteors
