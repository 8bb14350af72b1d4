#pragma once

#include "platform/scene/component.h"
#include "tutorial/tutorial_scenario_event.h"

namespace meteors {

template <class T>
class TypeBuilder;

// How a scenario's own objects (its meteors and its base) tell the runner how it went,
// with no reference to it: two events shared by every trigger of the loaded scenes.
class TutorialTrigger : public Component {
 public:
  static inline TutorialScenarioEvent NextScenario;
  static inline TutorialScenarioEvent RestartScenario;

  void RunNextTutorial();
  void RestartCurrentTutorial();

  static void Describe(TypeBuilder<TutorialTrigger>& type);
};

}  // namespace meteors
