/*
 * Checks which outcome message the tutorial shows and which scenario follows once a try is
 * decided. The parameterized fixture brings the runner to a scenario with one meteor left, then
 * Decide triggers a pass or a failure through the scenario objects' own handlers. Each case first
 * checks the message, then runs frames until the panel shows, and finally checks the scenario
 * order, the fresh copy and the cleared message. Two standalone tests cover the silent state and
 * the language of the text.
 */
#include "tutorial/tutorial_outcome_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/ui/text.h"
#include "screens/screens_world.h"
#include "support/case_name.h"
#include "tutorial/tutorial_base_collider.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_meteor_collider.h"
#include "tutorial/tutorial_trigger.h"

namespace meteors {
namespace {

using testing::ScreensWorld;

constexpr const char* kActionButton = "Tutorial Manager/Canvas/Tutorial Panel/Panel/Action Button";
constexpr const char* kMessage = "Tutorial Manager/Canvas/Outcome Message";
constexpr const char* kSizesMeteors[] = {"Scenarios/TutorialMeteorSizes/Upper Large Meteor",
                                         "Scenarios/TutorialMeteorSizes/Lower Small Meteor",
                                         "Scenarios/TutorialMeteorSizes/Upper Small Meteor"};
constexpr const char* kSizesLast = "Scenarios/TutorialMeteorSizes/Lower Large Meteor";
constexpr const char* kSizesBase = "Scenarios/TutorialMeteorSizes/Ground Base";
// The order the runner reports for this scenario: a failure must leave it at 2, a pass must move
// it on to 3.
constexpr int kSizesOrder = 2;
// Frames of 0.02 s well past the scenario objects' delay of 2 s.
constexpr int kPastTheEvent = 150;

// The words on screen: the text of the message that shows, if one does.
std::string ShownText(ScreensWorld& world) {
  const GameObject& messages = world.Find(kMessage);
  std::string shown;
  // Texts of all active messages are joined, so two showing at once give a string that matches
  // neither translation and fail the test. With none active the result is empty.
  for (std::size_t i = 0; i < messages.ChildCount(); ++i) {
    const GameObject& message = *messages.Child(i);
    if (message.ActiveInHierarchy()) shown += message.GetComponent<Text>()->GetText();
  }
  return shown;
}

enum class Decides { Pass, Failure };

// What decides the try, and the game seconds before it after the one before.
struct Decision {
  // Decisions apply in list order, and `after` counts from the previous one, not from the start of
  // the try.
  Decides what;
  double after;
};

struct OutcomeCase {
  const char* name;
  std::vector<Decision> decisions;
  // A localization key, not the text itself; the test translates it before comparing.
  const char* shownPhrase;
  // The scenario whose panel shows once the event has come.
  int orderAfter;
};

// "Meteor Sizes" played down to its last meteor; the decisions come from the scenario's own
// objects: the last meteor breaking passes it, a meteor striking the base fails it.
class TutorialOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {
 protected:
  void SetUp() override {
    world.Open("Tutorial");
    // Firing the event by hand moves the runner on without playing the first scenario. The frame
    // that follows must run before the tap, so that the button acts on the new scenario.
    TutorialTrigger::NextScenario.Invoke();
    world.RunFrame();
    world.Tap(kActionButton);
    for (const char* meteor : kSizesMeteors) world.Find(meteor).SetActive(false);
    // Both objects are looked up while this try's copy is in place; a later search by path could
    // find the copy that replaces it.
    last = &world.Find(kSizesLast);
    base = &world.Find(kSizesBase);
  }

  // The base takes a meteor that has broken already as well: it reads the layer only.
  void Decide(Decides what) {
    if (what == Decides::Pass) {
      last->GetComponent<TutorialMeteorCollider>()->DeathHandler();
      return;
    }
    // The contact is built by hand, so a failure needs no flight or physics step and lands at an
    // exact moment.
    base->GetComponent<TutorialBaseCollider>()->OnContactBegin(Contact{
        *last, *last->GetComponent<CircleCollider2D>(), *base->GetComponent<BoxCollider2D>(), {}});
  }

  // The panel stops game time when it shows.
  void RunUntilThePanel() {
    // The frame limit turns a panel that never comes into a failed assertion instead of an endless
    // loop: 150 frames of 0.02 s are 3 s, against a delay of 2 s.
    for (int i = 0; i < kPastTheEvent && !Runner().IsPanelShown(); ++i) world.RunFrame();
  }
  void RunGameSeconds(double seconds) {
    const Clock& clock = world.engine.GetClock();
    // The tolerance in the loop absorbs rounding in the summed frame times: 0.5 s is 25 frames of
    // 0.02 s, and a sum a hair short must not cost a 26th. With 0 seconds no frame runs, so two
    // decisions fall between the same two frames.
    const double end = clock.GameTime() + seconds;
    while (clock.GameTime() < end - 1e-9) world.RunFrame();
  }

  std::string Shown() { return ShownText(world); }
  TutorialManager& Runner() {
    return *world.engine.GetWorld().FindFirstComponent<TutorialManager>();
  }

  ScreensWorld world;
  // Not owned: both point into the world above and are meant for use only until the runner
  // replaces the scenario.
  GameObject* last = nullptr;
  GameObject* base = nullptr;
};

TEST_P(TutorialOutcomeTest, SaysTheOutcomeTheRunnerActsOnUntilItsPanelShows) {
  const OutcomeCase& c = GetParam();
  // Kept only to compare addresses at the end; it is not dereferenced, since the runner may have
  // dropped that copy by then.
  const GameObject* tried = Runner().currentScenario.Get();
  for (const Decision& decision : c.decisions) {
    RunGameSeconds(decision.after);
    Decide(decision.what);
  }
  // One frame lets the announced message appear. Even in the cases with a 0.5 s gap this is only
  // about 0.52 s after the first decision, well before the 2 s event, so the panel must still be
  // hidden.
  world.RunFrame();
  EXPECT_EQ(Shown(), world.services.GetLocalization().TranslateIn("English", c.shownPhrase));
  ASSERT_FALSE(Runner().IsPanelShown());

  RunUntilThePanel();
  ASSERT_TRUE(Runner().IsPanelShown());
  EXPECT_EQ(Runner().RunningScenarioOrder(), c.orderAfter);
  EXPECT_NE(Runner().currentScenario.Get(), tried) << "a fresh copy either way";
  EXPECT_EQ(Shown(), "") << "the panel takes over";
}

// The pairs with 0 s between them test the order of scheduling alone; those with 0.5 s test a
// second event that falls due later. In both, the first decision sets the message and the next
// scenario.
INSTANTIATE_TEST_SUITE_P(
    Decisions, TutorialOutcomeTest,
    ::testing::Values(
        OutcomeCase{"APassSaysNice", {{Decides::Pass, 0}}, "TutorialPassed", kSizesOrder + 1},
        OutcomeCase{"AFailureSaysMissed", {{Decides::Failure, 0}}, "TutorialFailed", kSizesOrder},
        OutcomeCase{"APassAndAFailureAtOnceSayThePassScheduledFirst",
                    {{Decides::Pass, 0}, {Decides::Failure, 0}},
                    "TutorialPassed",
                    kSizesOrder + 1},
        OutcomeCase{"AFailureAndAPassAtOnceSayTheFailureScheduledFirst",
                    {{Decides::Failure, 0}, {Decides::Pass, 0}},
                    "TutorialFailed",
                    kSizesOrder},
        OutcomeCase{"AFailureDueAfterAPassLeavesThePass",
                    {{Decides::Pass, 0}, {Decides::Failure, 0.5}},
                    "TutorialPassed",
                    kSizesOrder + 1},
        OutcomeCase{"APassDueAfterAFailureLeavesTheFailure",
                    {{Decides::Failure, 0}, {Decides::Pass, 0.5}},
                    "TutorialFailed",
                    kSizesOrder}),
    CaseName());

// Starts the first scenario and leaves it alone for 30 frames, so any text found would come from a
// message that shows without a decision.
TEST(TutorialOutcomeMessageTest, ShowsNothingWhileNoTryIsDecided) {
  ScreensWorld world;
  world.Open("Tutorial");
  world.Tap(kActionButton);
  for (int i = 0; i < 30; ++i) world.RunFrame();
  EXPECT_EQ(ShownText(world), "");
}

TEST(TutorialOutcomeMessageTest, SpeaksThePlayersLanguage) {
  ScreensWorld world(Localization::kArabic);
  world.Open("Tutorial");
  world.Tap(kActionButton);
  TutorialTrigger& trigger =
      *world.Find("Scenarios/TutorialBasicControls/Ground Base").GetComponent<TutorialTrigger>();
  // Announcing directly avoids playing out a failure, as only the language matters here. The
  // expected text names Arabic explicitly, so a message stuck in English fails.
  trigger.AnnounceOutcome(TutorialOutcome::Failed, 2);
  world.RunFrame();
  EXPECT_EQ(ShownText(world),
            world.services.GetLocalization().TranslateIn("Arabic", "TutorialFailed"));
}

}  // namespace
}  // namespace meteors
