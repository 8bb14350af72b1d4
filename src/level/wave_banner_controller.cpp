/*
 * Polls the shared wave value every frame and, when it differs from the last one seen, updates the
 * label before showing the banner.
 */
#include "level/wave_banner_controller.h"

#include "platform/data/type_builder.h"
#include "screens/localized_text.h"

namespace meteors {

namespace {
const TypeRegistration<WaveBannerController> registration;
}  // namespace

void WaveBannerController::Describe(TypeBuilder<WaveBannerController>& type) {
  DescribeBanner(type);
  type.Field<&WaveBannerController::currentWave>("currentWave").Requires<LocalizedText>();
}

void WaveBannerController::OnStart() {
  LevelBanner::OnStart();
  label = GetComponent<LocalizedText>();
  // Taking the opening value here keeps the first frame from seeing a change.
  shownWave = currentWave ? currentWave->IntegerValue() : 0;
}

void WaveBannerController::OnFrame() {
  if (currentWave && currentWave->IntegerValue() != shownWave) {
    // Several changes between two frames give one banner, with the latest wave.
    shownWave = currentWave->IntegerValue();
    label->ShowFigure(shownWave);
    Show();
  }
  LevelBanner::OnFrame();
}

}  // namespace meteors
