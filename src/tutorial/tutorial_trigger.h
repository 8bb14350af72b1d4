#pragma once

#include "platform/scene/component.h"
#include "tutorial/tutorial_outcome.h"
#include "tutorial/tutorial_scenario_event.h"

namespace meteors {

template <class T>
class TypeBuilder;

// How a scenario's own objects (its meteors and its base) tell the runner how it went,
// with no reference to it: two events shared by every trigger of the loaded scenes.
//
// A scenario object decides how the try went some seconds before it fires the event;
// OutcomeScheduled tells, as it decides, which event is on its way and the game time it
// falls due, so that the screen can say so during the wait. Nothing in play listens to it.
class TutorialTrigger : public Component {
 public:
  static inline TutorialScenarioEvent NextScenario;
  static inline TutorialScenarioEvent RestartScenario;
  static inline ScenarioEventOf<TutorialOutcome, double> OutcomeScheduled;

  void RunNextTutorial();
  void RestartCurrentTutorial();
  // Called beside the delayed call that will fire the outcome's event `seconds` from now.
  void AnnounceOutcome(TutorialOutcome outcome, float seconds);

  static void Describe(TypeBuilder<TutorialTrigger>& type);
};

}  // namespace meteors
