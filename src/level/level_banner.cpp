/*
 * Drives the banner by its age alone: Show sets it to zero, OnFrame adds frame time, and Place
 * turns it into opacity and height. An age of showSeconds or more means hidden.
 */
#include "level/level_banner.h"

#include <algorithm>

#include "platform/time/clock.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/audio_manager.h"

namespace meteors {

void LevelBanner::OnStart() {
  text = GetComponent<Text>();
  rect = GetComponent<RectTransform>();
  if (rect) restPosition = rect->anchoredPosition;
  // A full age counts as not showing, so nothing moves until Show.
  age = showSeconds;
  Place(1);
}

void LevelBanner::OnFrame() {
  if (!IsShowing()) return;
  age += static_cast<float>(GetClock().DeltaTime());
  Place(std::min(age / showSeconds, 1.0f));
}

void LevelBanner::Show() {
  age = 0;
  if (const AudioManager* audio = AudioManager::Present(GetWorld()))
    audio->PlayOneShot(bannerSound);
  Place(0);
}

void LevelBanner::Place(float t) {
  const float seconds = t * showSeconds;
  const float in = fadeInSeconds > 0 ? std::min(seconds / fadeInSeconds, 1.0f) : 1;
  const float out =
      fadeOutSeconds > 0 ? std::clamp((showSeconds - seconds) / fadeOutSeconds, 0.0f, 1.0f) : 1;
  text->color.a = std::min(in, out);
  if (rect) {
    const float eased = 1 - (1 - in) * (1 - in);
    // With slidePixels 24 and `in` at 0.5, eased is 0.75 and the line sits 6 pixels above its rest
    // place.
    rect->anchoredPosition = {restPosition.x, restPosition.y + slidePixels * (1 - eased)};
  }
}

}  // namespace meteors
