/*
 * Checks what a component sees of its own life: enable and disable handlers, delayed calls by
 * name, lookups, and the facilities it reaches through its world. Most tests use the lifecycle
 * fixture, whose recorders write "label.Handler" entries; a test clears them with Take, acts, and
 * compares what was added. The bare-world tests build a clock, a scheduler and a world by hand and
 * step them directly, so that the facilities left out can be seen to throw.
 */
#include "platform/scene/component.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/data/type_builder.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/time/scheduler.h"
#include "support/case_name.h"
#include "support/lifecycle_recorder.h"

namespace meteors::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::ThrowsMessage;

class NamedProbe : public Component {};
const TypeRegistration<NamedProbe> namedProbeRegistration;

// Deliberately left without a TypeRegistration, so that TypeName has to fall back to the class
// name.
class UnregisteredProbe : public Component {};

using ComponentTest = LifecycleTest;

TEST_F(ComponentTest, EnablingAndDisablingRunTheirHandlersInsideTheCall) {
  Recorder& a = AddRecorder(Spawn("Ship"), "a");
  Take();
  a.SetEnabled(false);
  EXPECT_THAT(Take(), ElementsAre("a.Disable"));
  EXPECT_FALSE(a.IsActiveAndEnabled());
  // Setting the value it already has must not run the handler a second time.
  a.SetEnabled(false);
  EXPECT_THAT(Take(), IsEmpty());
  a.SetEnabled(true);
  EXPECT_THAT(Take(), ElementsAre("a.Enable"));
  EXPECT_TRUE(a.IsActiveAndEnabled());
}

TEST_F(ComponentTest, DisabledComponentGetsNoFrameOrPhysicsStepHandler) {
  Recorder& a = AddRecorder(Spawn("Ship"), "a");
  Frames(1, Clock::kPhysicsStep);
  a.SetEnabled(false);
  Take();
  // Frames as long as one physics step, so an enabled component would get both handlers in each of
  // them.
  Frames(3, Clock::kPhysicsStep);
  EXPECT_THAT(Take(), IsEmpty());
  a.SetEnabled(true);
  Frames(1, Clock::kPhysicsStep);
  EXPECT_THAT(Take(), ElementsAre("a.Enable", "a.Physics", "a.Frame"));
}

TEST_F(ComponentTest, EnablingOnAnInactiveObjectRunsNothingUntilItIsActivated) {
  GameObject& ship = Spawn("Ship", {"a"});
  Recorder& a = *ship.GetComponent<Recorder>();
  ship.SetActive(false);
  // While the object is inactive these calls change just the component's own flag. Its Enable
  // handler waits for SetActive(true), and no Create appears then because that ran at the spawn.
  a.SetEnabled(false);
  Take();
  a.SetEnabled(true);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_FALSE(a.IsActiveAndEnabled());
  ship.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("a.Enable"));
}

TEST_F(ComponentTest, TypeNameIsTheRegisteredNameOrTheClassName) {
  GameObject& ship = Spawn("Ship");
  EXPECT_EQ(ship.AddComponent<NamedProbe>()->TypeName(), "NamedProbe");
  EXPECT_EQ(ship.AddComponent<UnregisteredProbe>()->TypeName(), "UnregisteredProbe");
}

TEST_F(ComponentTest, GetComponentLooksOnTheSameObjectIncludingDisabledOnes) {
  GameObject& ship = Spawn("Ship", {"a"});
  NamedProbe& probe = *ship.AddComponent<NamedProbe>();
  probe.SetEnabled(false);
  // Asks through the recorder rather than the object, and expects the disabled probe to be found
  // all the same.
  EXPECT_EQ(ship.GetComponent<Recorder>()->GetComponent<NamedProbe>(), &probe);
}

// Delayed calls below use frames of 1/16 s, exact in binary, so due times fall on frames.
constexpr double kSixteenth = 0.0625;

TEST_F(ComponentTest, DelayedCallRunsAfterItsGameTimeAndSurvivesDeactivationAndDisabling) {
  GameObject& ship = Spawn("Ship", {"a"});
  Recorder& a = *ship.GetComponent<Recorder>();
  // Due after two frames of 0.0625 s: the first leaves it pending, the second runs it although
  // both the component and its object are switched off by then.
  a.Invoke("Ping", 0.125f);
  a.SetEnabled(false);
  ship.SetActive(false);
  Frames(1, kSixteenth);
  EXPECT_THAT(Only({"Ping"}), IsEmpty());
  Frames(1, kSixteenth);
  EXPECT_THAT(Only({"Ping"}), ElementsAre("a.Ping"));
  Frames(4, kSixteenth);
  // Only filters the log without emptying it, so a single Ping here means that four more frames
  // brought no second call.
  EXPECT_THAT(Only({"Ping"}), ElementsAre("a.Ping"));
}

TEST_F(ComponentTest, SeveralPendingCallsOfOneOperationAllRunInTheOrderMade) {
  GameObject& ship = Spawn("Ship", {"a", "b"});
  Recorder& a = *ship.GetComponent<Recorder>();
  // GetComponent gives the first recorder, so the second has to be taken from the component list
  // by its index.
  Recorder& b = *static_cast<Recorder*>(ship.Components()[1].get());
  // All three are due at the same instant, so the order they were made in is the one thing left to
  // decide between them.
  b.Invoke("Ping", 0.0625f);
  a.Invoke("Ping", 0.0625f);
  b.Invoke("Ping", 0.0625f);
  Frames(1, kSixteenth);
  EXPECT_THAT(Only({"Ping"}), ElementsAre("b.Ping", "a.Ping", "b.Ping"));
}

TEST_F(ComponentTest, DelayedCallStandsStillAtTimeScaleZero) {
  Recorder& a = AddRecorder(Spawn("Ship"), "a");
  a.Invoke("Ping", 0.125f);
  Frames(1, kSixteenth);
  engine_.GetClock().SetTimeScale(0);
  // One frame has used up half of the 0.125 s. These thirty add no game time, so a single frame at
  // scale 1 supplies the other half.
  Frames(30, kSixteenth);
  EXPECT_THAT(Only({"Ping"}), IsEmpty());
  engine_.GetClock().SetTimeScale(1);
  Frames(1, kSixteenth);
  EXPECT_THAT(Only({"Ping"}), ElementsAre("a.Ping"));
}

// How the callee goes before its call is due; in each case the call never runs.
enum class Gone { DestroyedAtOnce, DestroyedLater, ParentDestroyed, ComponentRemoved };

struct GoneCase {
  const char* name;
  Gone way;
};

class DroppedDelayedCallTest : public ComponentTest,
                               public ::testing::WithParamInterface<GoneCase> {};

TEST_P(DroppedDelayedCallTest, DelayedCallDiesWithItsObject) {
  GameObject& parent = Spawn("Parent");
  // The caller sits on a child so that destroying the parent is a case of its own.
  GameObject& ship = parent.AddChild(Detached("Ship", {"a"}));
  Recorder& a = *ship.GetComponent<Recorder>();
  a.Invoke("Ping", 0.125f);
  switch (GetParam().way) {
    case Gone::DestroyedAtOnce:
      world_.Destroy(ship);
      break;
    case Gone::DestroyedLater:
      // Due one frame before the call at 0.125 s, so the object goes while the call is still
      // waiting.
      world_.Destroy(ship, 0.0625);
      break;
    case Gone::ParentDestroyed:
      world_.Destroy(parent);
      break;
    case Gone::ComponentRemoved:
      ship.RemoveComponent(a);
      break;
  }
  // Passes 0.25 s, twice the delay. From here on the ship and its recorder are not touched, since
  // they may no longer exist.
  Frames(4, kSixteenth);
  EXPECT_THAT(Only({"Ping"}), IsEmpty());
  // The call has to leave the scheduler as well, not merely be skipped when its time comes.
  EXPECT_EQ(engine_.GetScheduler().PendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, DroppedDelayedCallTest,
                         ::testing::Values(GoneCase{"DestroyedAtOnce", Gone::DestroyedAtOnce},
                                           GoneCase{"DestroyedLater", Gone::DestroyedLater},
                                           GoneCase{"ParentDestroyed", Gone::ParentDestroyed},
                                           GoneCase{"ComponentRemoved", Gone::ComponentRemoved}),
                         CaseName());

TEST_F(ComponentTest, DelayedCallOfAnUnknownOperationIsRefusedWithALogLine) {
  std::vector<std::string> errors;
  // The sink writes into a local vector, so it is taken away again before the vector goes. That
  // happens before any frame runs, which means the refusal must be logged inside Invoke itself.
  Log::SetSink([&](Log::Level level, std::string_view text) {
    if (level == Log::Level::Error) errors.emplace_back(text);
  });
  Recorder& a = AddRecorder(Spawn("Ship"), "a");
  a.Invoke("Pong", 0);
  Log::SetSink(nullptr);
  EXPECT_EQ(engine_.GetScheduler().PendingCount(), 0u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Pong'"), std::string::npos);
}

// Notes the game time of its own world's clock after a wait of a quarter second.
class TimeTaker : public Component {
 public:
  void OnCreate() override { StartRoutine(TakeTime()); }
  Routine TakeTime() {
    co_await WaitForSeconds(0.25f);
    taken = GetClock().GameTime();
  }
  // Stays at -1 until the wait is over, so a routine that never resumes cannot pass for one that
  // did.
  double taken = -1;
};

// A world made directly, with a clock and nothing else: what its components reach.
class BareWorldTest : public ::testing::Test {
 protected:
  // Removes the objects while the world, scheduler and clock are still there for their handlers to
  // use.
  ~BareWorldTest() override { world.DestroyAll(); }

  // The order of these members matters: the scheduler is built from the clock, and the world from
  // both.
  Clock clock;
  Scheduler scheduler{clock};
  World world{scheduler, Facilities{.clock = &clock}};
};

TEST_F(BareWorldTest, ItsComponentsWaitOnItsOwnClockAndScheduler) {
  const auto& taker = *world.CreateObject("Taker").AddComponent<TimeTaker>();
  for (int frame = 0; frame < 5; ++frame) {
    // The clock has to move before RunDue looks for calls that are due. Four frames of 0.0625 s
    // reach the 0.25 s wait, and the fifth shows that the noted time stays put.
    clock.BeginFrame(0.0625);
    scheduler.RunDue();
  }
  EXPECT_DOUBLE_EQ(taker.taken, 0.25);
  EXPECT_EQ(&taker.GetClock(), &clock);
}

// One facility missing from the bare world: how a component asks for it, and the words the error
// must contain.
struct LackedFacility {
  const char* name;
  std::function<void(const Component&)> reach;
  const char* says;
};

class BareWorldLacksTest : public BareWorldTest,
                           public ::testing::WithParamInterface<LackedFacility> {};

TEST_P(BareWorldLacksTest, ReachingForAFacilityTheWorldLacksThrowsNamingIt) {
  const auto& taker = *world.CreateObject("Taker").AddComponent<TimeTaker>();
  EXPECT_THAT([&] { GetParam().reach(taker); },
              ThrowsMessage<std::logic_error>(HasSubstr(GetParam().says)));
}

INSTANTIATE_TEST_SUITE_P(
    Facilities, BareWorldLacksTest,
    ::testing::Values(LackedFacility{"Input", [](const Component& c) { c.GetInput(); },
                                     "this world has no input"},
                      LackedFacility{"Physics", [](const Component& c) { c.GetPhysics(); },
                                     "this world has no physics"},
                      LackedFacility{"Random", [](const Component& c) { c.GetRandom(); },
                                     "this world has no random generator"},
                      LackedFacility{"SceneLoader", [](const Component& c) { c.GetSceneLoader(); },
                                     "this world has no scene loader"},
                      LackedFacility{"Screen", [](const Component& c) { c.GetScreen(); },
                                     "this world has no screen"},
                      LackedFacility{"Services", [](const Component& c) { c.GetServices(); },
                                     "this world has no platform services"}),
    CaseName());

TEST(ComponentWorldTest, AComponentOnAnObjectInNoWorldReachesNothing) {
  // Made directly and adopted by no world, as the root of a template is. The error names the
  // component's type, so that the caller at fault can be found.
  GameObject detached("Template Root");
  const auto& probe = *detached.AddComponent<NamedProbe>();
  EXPECT_THAT([&] { probe.GetWorld(); },
              ThrowsMessage<std::logic_error>(
                  HasSubstr("NamedProbe reaches for its world, and its object is in none")));
}

}  // namespace
}  // namespace meteors::testing
