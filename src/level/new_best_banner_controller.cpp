/*
 * Asks the score keeper each frame until a new best is reported, then starts the inherited banner.
 */
#include "level/new_best_banner_controller.h"

#include "level/score_manager.h"
#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<NewBestBannerController> registration;
}  // namespace

void NewBestBannerController::Describe(TypeBuilder<NewBestBannerController>& type) {
  DescribeBanner(type);
}

void NewBestBannerController::OnFrame() {
  if (!shown) {
    const ScoreManager* score = ScoreManager::Present(GetWorld());
    if (score && score->IsNewBest()) {
      shown = true;
      Show();
    }
  }
  // Called after shown is set too, because this is what ages and fades the banner.
  LevelBanner::OnFrame();
}

}  // namespace meteors
