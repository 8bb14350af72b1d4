#pragma once

#include "platform/audio/sound_clip.h"
#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/math/vec2.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace meteors {

class RectTransform;

// A line over the level that slides in, holds and fades out, with its sound on the run's
// shared sound player, so the sound switch applies. The line is the text of this object,
// so it takes no touch; what it says and when it shows are the subclass's.
class LevelBanner : public Component {
 public:
  float showSeconds = 1.6f;
  float fadeInSeconds = 0.2f;
  float fadeOutSeconds = 0.5f;
  // Reference pixels the banner slides down while it fades in.
  float slidePixels = 24;
  SoundClip bannerSound;

  // Takes the line's designed place and hides it.
  void OnStart() override;
  // Plays the banner on; a subclass's own frame handler calls it after its own work.
  void OnFrame() override;

  bool IsShowing() const { return age < showSeconds; }

 protected:
  template <class T>
  static void DescribeBanner(TypeBuilder<T>& type);

  // From the start, with its sound.
  void Show();

 private:
  void Place(float t);

  Text* text = nullptr;
  RectTransform* rect = nullptr;
  Vec2 restPosition;
  float age = 0;
};

template <class T>
void LevelBanner::DescribeBanner(TypeBuilder<T>& type) {
  type.template Field<&T::showSeconds>("showSeconds")
      .Within(DataLimits::kSmallestDivisor, DataLimits::kSeconds)
      .template Field<&T::fadeInSeconds>("fadeInSeconds")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .template Field<&T::fadeOutSeconds>("fadeOutSeconds")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .template Field<&T::slidePixels>("slidePixels")
      .Within(-DataLimits::kPixelExtent, DataLimits::kPixelExtent)
      .template Field<&T::bannerSound>("bannerSound")
      .template Requires<Text>();
}

}  // namespace meteors
