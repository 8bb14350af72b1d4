/*
 * Polls the star count each frame and rewrites the label only when it differs from the one last
 * written.
 */
#include "level/level_stars_counter.h"

#include "pickups/stars_manager.h"
#include "platform/data/type_builder.h"
#include "screens/localized_text.h"

namespace meteors {

namespace {
const TypeRegistration<LevelStarsCounter> registration;
}  // namespace

void LevelStarsCounter::Describe(TypeBuilder<LevelStarsCounter>& type) {
  type.Requires<LocalizedText>();
}

void LevelStarsCounter::OnStart() {
  label = GetComponent<LocalizedText>();
  shownStars = LevelStars();
  // Written without comparing, since OnFrame skips an unchanged count and would leave the label's
  // designed text up in a level that starts at 0.
  label->ShowFigure(shownStars);
}

void LevelStarsCounter::OnFrame() {
  const int stars = LevelStars();
  if (stars == shownStars) return;
  shownStars = stars;
  label->ShowFigure(stars);
}

int LevelStarsCounter::LevelStars() const {
  const StarsManager* manager = StarsManager::Present(GetWorld());
  return manager ? manager->GetLevelCollectedStars() : 0;
}

}  // namespace meteors
