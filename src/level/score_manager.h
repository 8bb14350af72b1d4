#pragma once

#include "core/integer_variable.h"
#include "core/singleton.h"
#include "platform/scene/ref.h"
#include "platform/ui/text.h"

namespace meteors {

template <class T>
class TypeBuilder;

// The level's score. Each meteor destroyed by play adds its score value; the moment the
// score passes the best score, the best is raised and saved (GameInformation writes it at
// once), so leaving or closing the game right after keeps it. Every load of the level,
// a replay included, starts from 0; an extra life keeps the score.
//
// The variables are the shared current and high score, the same assets GameInformation
// and the game-over menu point at. Made on demand in a scene without them (a development
// scene where meteors break), the component keeps no score.
class ScoreManager : public Singleton<ScoreManager> {
 public:
  IntegerVariable* currentScore = nullptr;
  IntegerVariable* highScoreValue = nullptr;
  Ref<Text> levelScoreText;
  // Raised by 1000 on each call that finds the score at or past it; nothing grants a
  // bonus yet.
  int bonusTarget = 1000;

  // Starts the score from 0, a duplicate that removes itself included; the best score is
  // not touched, only remembered as it stood before the level.
  void OnCreate() override;
  // The level opens showing 0.
  void OnStart() override;

  void SetPlayerScore(int value);
  // Whether this level's score has passed the best stored before the level began; a
  // score that only equals it is not a new best.
  bool IsNewBest() const;

  static void Describe(TypeBuilder<ScoreManager>& type);

 private:
  // Decimal, no grouping, a sign only when negative.
  void UpdateScoreDisplays();

  int bestBeforeLevel = 0;
};

}  // namespace meteors
