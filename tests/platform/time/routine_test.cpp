/*
 * Checks how routines started on a component run, wait and end. The coroutines at the top write
 * into counters, flags and a list that belong to the fixture, and the tests compare these after a
 * known number of frames. Most tests start a routine, change the owner, its object or the clock,
 * then run more frames to see whether the routine went on. Flags set by a destructor show the
 * moment a coroutine frame is destroyed, which counters alone could not.
 */
#include "platform/time/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/lifecycle_recorder.h"

namespace meteors::testing {
namespace {

using ::testing::ElementsAre;

// Frames of 1/16 s, exact in binary, so that waits end on known frames.
constexpr double kSixteenth = 0.0625;

// Sets its flag when the routine's frame is destroyed, which is when the routine ends.
struct EndFlag {
  bool* ended;
  ~EndFlag() { *ended = true; }
};

Routine CountSeconds(int& count, float seconds, bool& ended) {
  // Lives in the coroutine frame. The loop has no exit, so the flag is set only when the suspended
  // frame is destroyed from outside.
  EndFlag flag{&ended};
  for (;;) {
    co_await WaitForSeconds(seconds);
    ++count;
  }
}

Routine CountFrames(int& count, bool& ended) {
  EndFlag flag{&ended};
  for (;;) {
    co_await WaitForFrame();
    ++count;
  }
}

Routine Steps(std::vector<std::string>& log) {
  log.push_back("first");
  co_await WaitForFrame();
  log.push_back("second");
  co_await WaitForSeconds(0.125f);
  log.push_back("third");
}

// Counts itself before its wait, then starts a copy of itself. The copy's first segment runs
// inside StartRoutine, so each frame adds one run while the old routine is still on its last step.
Routine Chain(Component& owner, int& runs) {
  ++runs;
  co_await WaitForFrame();
  owner.StartRoutine(Chain(owner, runs));
}

// Switches off its owner's object while it is itself running, so its frame has to stay alive until
// the next wait. The last entry would appear only if the routine were resumed after that.
Routine DeactivateOwnObject(GameObject& object, std::vector<std::string>& log) {
  log.push_back("before");
  object.SetActive(false);
  log.push_back("after");
  co_await WaitForFrame();
  log.push_back("never");
}

// What the routines write to. A base listed before the engine's, so it outlives the
// routines the engine ends when it goes.
struct RoutineState {
  int count_ = 0;
  int frames_ = 0;
  bool ended_ = false;
  bool framesEnded_ = false;
  std::vector<std::string> steps_;
};

class RoutineTest : public RoutineState, public LifecycleTest {
 protected:
  // Root "Grandparent" > "Parent" > "Owner", the owner carrying recorder "a".
  GameObject& Family() {
    auto grandparent = Detached("Grandparent");
    // AddChild returns the child it was given, so the second call hangs "Owner" below "Parent" and
    // not beside it.
    grandparent->AddChild(Detached("Parent")).AddChild(Detached("Owner", {"a"}));
    GameObject& root = world_.Adopt(std::move(grandparent));
    return *root.Child(0)->Child(0);
  }
};

TEST_F(RoutineTest, FirstSegmentRunsInsideTheStartCallAndTheRestAtItsWaits) {
  Recorder& a = AddRecorder(Spawn("Ship"), "a");
  a.StartRoutine(Steps(steps_));
  EXPECT_THAT(steps_, ElementsAre("first"));
  // Frame 1 ends the frame wait and starts the 0.125 s wait, which takes two more frames of 0.0625
  // s. Frame 2 therefore adds nothing and frame 3 adds "third".
  Frames(1, kSixteenth);
  EXPECT_THAT(steps_, ElementsAre("first", "second"));
  Frames(1, kSixteenth);
  EXPECT_THAT(steps_, ElementsAre("first", "second"));
  Frames(1, kSixteenth);
  EXPECT_THAT(steps_, ElementsAre("first", "second", "third"));
  EXPECT_EQ(engine_.GetScheduler().PendingCount(), 0u);
}

TEST_F(RoutineTest, SecondWaitsFreezeAtTimeScaleZeroWhileFrameWaitsGoOn) {
  Recorder& a = AddRecorder(Spawn("Ship"), "a");
  a.StartRoutine(CountSeconds(count_, 0.125f, ended_));
  a.StartRoutine(CountFrames(frames_, framesEnded_));
  // Four frames make 0.25 s: two waits of 0.125 s, but four frame waits.
  Frames(4, kSixteenth);
  EXPECT_EQ(count_, 2);
  EXPECT_EQ(frames_, 4);

  engine_.GetClock().SetTimeScale(0);
  // No game time passes in these ten frames, so the timed count stays at 2 while the frame count
  // goes from 4 to 14.
  Frames(10, kSixteenth);
  EXPECT_EQ(count_, 2);
  EXPECT_EQ(frames_, 14);

  engine_.GetClock().SetTimeScale(1);
  // Two frames at normal speed add 0.125 s, enough for exactly one more timed wait.
  Frames(2, kSixteenth);
  EXPECT_EQ(count_, 3);
  EXPECT_EQ(frames_, 16);
}

// Which object is deactivated: the owner itself or one of its ancestors.
enum class Deactivated { Owner, Parent, Grandparent };

struct DeactivatedCase {
  const char* name;
  Deactivated object;
};

class RoutineEndTest : public RoutineTest, public ::testing::WithParamInterface<DeactivatedCase> {};

TEST_P(RoutineEndTest, DeactivationEndsTheRoutineForGood) {
  GameObject& owner = Family();
  const Deactivated object = GetParam().object;
  // Parent and Root are read from the owner, so in the three-level family they give the middle and
  // the top object.
  GameObject& target = object == Deactivated::Owner    ? owner
                       : object == Deactivated::Parent ? *owner.Parent()
                                                       : *owner.Root();
  owner.GetComponent<Recorder>()->StartRoutine(CountSeconds(count_, 0.0625f, ended_));
  Frames(2, kSixteenth);
  EXPECT_EQ(count_, 2);

  target.SetActive(false);
  // Checked before another frame runs: the routine ends inside SetActive, not at its next due
  // time.
  EXPECT_TRUE(ended_);
  target.SetActive(true);
  // A routine that was merely paused would resume here and raise the count above 2.
  Frames(3, kSixteenth);
  EXPECT_EQ(count_, 2);
}

INSTANTIATE_TEST_SUITE_P(Objects, RoutineEndTest,
                         ::testing::Values(DeactivatedCase{"Owner", Deactivated::Owner},
                                           DeactivatedCase{"Parent", Deactivated::Parent},
                                           DeactivatedCase{"Grandparent",
                                                           Deactivated::Grandparent}),
                         CaseName());

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopItsRoutine) {
  Recorder& a = AddRecorder(Spawn("Ship"), "a");
  a.StartRoutine(CountFrames(count_, ended_));
  a.SetEnabled(false);
  Frames(3, kSixteenth);
  EXPECT_EQ(count_, 3);
  EXPECT_FALSE(ended_);
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutinesAtOnce) {
  GameObject& ship = Spawn("Ship", {"a"});
  ship.GetComponent<Recorder>()->StartRoutine(CountSeconds(count_, 0.0625f, ended_));
  ship.GetComponent<Recorder>()->StartRoutine(CountFrames(frames_, framesEnded_));
  // No frame has run yet, so both routines are still in their first wait, one on time and one on a
  // frame. Both must end inside this call.
  world_.Destroy(ship);
  EXPECT_TRUE(ended_);
  EXPECT_TRUE(framesEnded_);
  Frames(3, kSixteenth);
  EXPECT_EQ(count_, 0);
  EXPECT_EQ(frames_, 0);
}

TEST_F(RoutineTest, RoutineStartedOnAnInactiveObjectNeverRuns) {
  GameObject& ship = Spawn("Ship", {"a"});
  ship.SetActive(false);
  // Not even the first segment runs, although it would normally run inside this call. Activating
  // the object afterwards does not make up for it.
  ship.GetComponent<Recorder>()->StartRoutine(Steps(steps_));
  ship.SetActive(true);
  Frames(3, kSixteenth);
  EXPECT_TRUE(steps_.empty());
}

TEST_F(RoutineTest, RoutineMayStartItsSuccessorAsItsLastStep) {
  Recorder& a = AddRecorder(Spawn("Ship"), "a");
  a.StartRoutine(Chain(a, count_));
  Frames(5, kSixteenth);
  // One run comes from the start call and one from each of the five frames. The sixth run is still
  // waiting, which is the single pending entry.
  EXPECT_EQ(count_, 6);
  EXPECT_EQ(engine_.GetScheduler().PendingCount(), 1u);
}

TEST_F(RoutineTest, RoutineDeactivatingItsOwnObjectFinishesItsSegmentAndEnds) {
  GameObject& ship = Spawn("Ship", {"a"});
  ship.GetComponent<Recorder>()->StartRoutine(DeactivateOwnObject(ship, steps_));
  // With the object active again, a missing "never" shows that the routine ended, not that it is
  // held back by an inactive owner.
  ship.SetActive(true);
  Frames(3, kSixteenth);
  EXPECT_THAT(steps_, ElementsAre("before", "after"));
  EXPECT_EQ(engine_.GetScheduler().PendingCount(), 0u);
}

TEST_F(RoutineTest, RoutineBelongsToTheComponentItIsStartedOnNotToTheCaller) {
  GameObject& loader = Spawn("Loader", {"loader"});
  // The loader is marked to outlive the scene change, while the button that makes the call is not.
  world_.SurviveSceneLoads(loader);
  GameObject& button = Spawn("Button", {"button"});
  button.GetComponent<Recorder>()->onPing = [&](Recorder&) {
    loader.GetComponent<Recorder>()->StartRoutine(CountFrames(count_, ended_));
  };
  button.GetComponent<Recorder>()->Ping();
  world_.ReplaceActiveScene("Next");
  Frames(2, kSixteenth);
  EXPECT_EQ(count_, 2);
  EXPECT_FALSE(ended_);
}

}  // namespace
}  // namespace meteors::testing
