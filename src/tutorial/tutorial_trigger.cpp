/*
 * Registers two named operations that fire the static events, so whichever trigger object an
 * operation is called on, the same handlers run.
 */
#include "tutorial/tutorial_trigger.h"

#include "platform/data/type_builder.h"

namespace meteors {

namespace {
const TypeRegistration<TutorialTrigger> registration;
}  // namespace

void TutorialTrigger::Describe(TypeBuilder<TutorialTrigger>& type) {
  type.Operation<&TutorialTrigger::RunNextTutorial>("RunNextTutorial")
      .Operation<&TutorialTrigger::RestartCurrentTutorial>("RestartCurrentTutorial");
}

void TutorialTrigger::RunNextTutorial() { NextScenario.Invoke(); }

void TutorialTrigger::RestartCurrentTutorial() { RestartScenario.Invoke(); }

}  // namespace meteors
