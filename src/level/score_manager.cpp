#include "level/score_manager.h"

#include <string>

#include "platform/data/data_limits.h"
#include "platform/data/type_builder.h"
#include "progress/game_information.h"

namespace meteors {

namespace {

const TypeRegistration<ScoreManager> registration;

constexpr int kBonusStep = 1000;

}  // namespace

void ScoreManager::Describe(TypeBuilder<ScoreManager>& type) {
  // Finds the game information, which cannot work made on demand.
  type.NeedsInScene<GameInformation>();
  // All may stay unset: without currentScore nothing is counted (a made-on-demand manager),
  // without the others no best is kept or no score shown.
  type.Field<&ScoreManager::currentScore>("currentScore")
      .Field<&ScoreManager::highScoreValue>("highScoreValue")
      .Field<&ScoreManager::levelScoreText>("levelScoreText")
      .Field<&ScoreManager::bonusTarget>("bonusTarget")
      .Within(-DataLimits::kTally, DataLimits::kTally);
}

void ScoreManager::OnCreate() {
  Singleton::OnCreate();
  if (currentScore) currentScore->SetIntegerValue(0);
  if (highScoreValue) bestBeforeLevel = highScoreValue->IntegerValue();
}

bool ScoreManager::IsNewBest() const {
  return currentScore && currentScore->IntegerValue() > bestBeforeLevel;
}

void ScoreManager::OnStart() { UpdateScoreDisplays(); }

void ScoreManager::SetPlayerScore(int value) {
  if (!currentScore) return;
  currentScore->AddValue(value);
  if (highScoreValue && highScoreValue->IntegerValue() < currentScore->IntegerValue()) {
    highScoreValue->SetIntegerValue(currentScore->IntegerValue());
    GameInformation::Instance(GetWorld()).SaveHighScore();
  }
  if (currentScore->IntegerValue() >= bonusTarget) bonusTarget += kBonusStep;
  UpdateScoreDisplays();
}

void ScoreManager::UpdateScoreDisplays() {
  if (currentScore && levelScoreText) {
    levelScoreText->SetText(std::to_string(currentScore->IntegerValue()));
  }
}

}  // namespace meteors
