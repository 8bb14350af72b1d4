/*
 * Turns calls on a trigger into firings of the shared events: the two runner steps fire at once,
 * while an announced outcome only carries its due time.
 */
#include "tutorial/tutorial_trigger.h"

#include <algorithm>

#include "platform/data/type_builder.h"
#include "platform/time/clock.h"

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

void TutorialTrigger::AnnounceOutcome(TutorialOutcome outcome, float seconds) {
  // As the scheduler counts a delay: a negative one is none.
  const double delay = std::max(static_cast<double>(seconds), 0.0);
  // At game time 40, 1.5 seconds gives 41.5, and -2 gives 40.
  OutcomeScheduled.Invoke(outcome, GetClock().GameTime() + delay);
}

}  // namespace meteors
