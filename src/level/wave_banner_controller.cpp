#include "level/wave_banner_controller.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "platform/services/localization.h"
#include "platform/services/platform_services.h"
#include "platform/time/clock.h"
#include "progress/audio_manager.h"

namespace meteors {

namespace {

const TypeRegistration<WaveBannerController> registration;

constexpr std::string_view kWavePlace = "{0}";
// Room for the translated phrase and the longest int, so a wave change makes no string.
constexpr std::size_t kSpareCharacters = 16;

}  // namespace

void WaveBannerController::Describe(TypeBuilder<WaveBannerController>& type) {
  type.Field<&WaveBannerController::currentWave>("currentWave")
      .Field<&WaveBannerController::phrase>("phrase")
      .Field<&WaveBannerController::showSeconds>("showSeconds")
      .Within(DataLimits::kSmallestDivisor, DataLimits::kSeconds)
      .Field<&WaveBannerController::fadeInSeconds>("fadeInSeconds")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&WaveBannerController::fadeOutSeconds>("fadeOutSeconds")
      .Within(-DataLimits::kSeconds, DataLimits::kSeconds)
      .Field<&WaveBannerController::slidePixels>("slidePixels")
      .Within(-DataLimits::kPixelExtent, DataLimits::kPixelExtent)
      .Field<&WaveBannerController::bannerSound>("bannerSound")
      .Requires<Text>();
}

void WaveBannerController::OnStart() {
  text = GetComponent<Text>();
  rect = GetComponent<RectTransform>();
  if (rect) restPosition = rect->anchoredPosition;
  format = GetServices().GetLocalization().Translate(phrase);
  text->text.reserve(format.size() + kSpareCharacters);
  shownWave = currentWave ? currentWave->IntegerValue() : 0;
  age = showSeconds;
  Place(1);
}

void WaveBannerController::OnFrame() {
  if (currentWave && currentWave->IntegerValue() != shownWave) Show(currentWave->IntegerValue());
  if (!IsShowing()) return;
  age += static_cast<float>(GetClock().DeltaTime());
  Place(std::min(age / showSeconds, 1.0f));
}

void WaveBannerController::Show(int wave) {
  shownWave = wave;
  age = 0;
  char number[12];
  const auto end = std::to_chars(number, number + sizeof number, wave).ptr;
  const std::string_view digits(number, static_cast<std::size_t>(end - number));
  text->text.assign(format);
  if (const std::size_t at = text->text.find(kWavePlace); at != std::string::npos) {
    text->text.replace(at, kWavePlace.size(), digits);
  }
  if (const AudioManager* audio = AudioManager::Present(GetWorld()))
    audio->PlayOneShot(bannerSound);
  Place(0);
}

void WaveBannerController::Place(float t) {
  const float seconds = t * showSeconds;
  const float in = fadeInSeconds > 0 ? std::min(seconds / fadeInSeconds, 1.0f) : 1;
  const float out =
      fadeOutSeconds > 0 ? std::clamp((showSeconds - seconds) / fadeOutSeconds, 0.0f, 1.0f) : 1;
  text->color.a = std::min(in, out);
  if (rect) {
    const float eased = 1 - (1 - in) * (1 - in);
    rect->anchoredPosition = {restPosition.x, restPosition.y + slidePixels * (1 - eased)};
  }
}

}  // namespace meteors
