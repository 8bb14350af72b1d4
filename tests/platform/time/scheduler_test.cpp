/*
 * Checks when the scheduler runs delayed calls, timed routine waits and delayed destruction, and
 * in which order. Tests queue entries through a recorder or the world, run frames of a fixed
 * length, and read either the order list or the recorder log. Entries go by due time, then by the
 * order in which they were made, whether they are calls or routines. Entries made while a pass is
 * running get their own tests, because they could otherwise loop within one frame or hold back
 * older ones.
 */
#include "platform/time/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/lifecycle_recorder.h"

namespace meteors::testing {
namespace {

using ::testing::ElementsAre;

constexpr double kSixtieth = 1.0 / 60;
constexpr double kSixteenth = 0.0625;

// Comes before LifecycleTest in the base list, so it is destroyed after it. Routines still waiting
// at the end of a test refer to these fields.
struct SchedulerState {
  std::vector<std::string> order_;
  int resumes_ = 0;
};

// The name is taken by value so that it lives in the coroutine frame across the wait; the list is
// a reference and must outlive the routine.
Routine NoteAfter(std::vector<std::string>& order, std::string name, float seconds) {
  co_await WaitForSeconds(seconds);
  order.push_back(std::move(name));
}

Routine ZeroWaitLoop(int& resumes) {
  for (;;) {
    co_await WaitForSeconds(0);
    ++resumes;
  }
}

class SchedulerTest : public SchedulerState, public LifecycleTest {
 protected:
  // The label names both the object and its recorder, so a ping on "a" is logged as "a.Ping".
  Recorder& Caller(std::string label) { return AddRecorder(Spawn(label), label); }

  // Frames run until the log shows a ping, counting the frame that showed it.
  int FramesUntilPing(double frameSeconds) {
    for (int frame = 1; frame <= 1000; ++frame) {
      Frames(1, frameSeconds);
      if (!Only({"Ping"}).empty()) return frame;
    }
    // A ping that does not come within 1000 frames gives -1, which matches no expected frame,
    // instead of looping forever.
    return -1;
  }
};

TEST_F(SchedulerTest, EntriesDueAtTheSameMomentRunFirstInFirstOut) {
  Recorder& a = Caller("a");
  Recorder& b = Caller("b");
  a.onPing = [&](Recorder&) { order_.push_back("a"); };
  b.onPing = [&](Recorder&) { order_.push_back("b"); };
  // Calls and routines are queued in turn with the same delay, so running one kind before the
  // other would break the expected order.
  b.Invoke("Ping", 0.125f);
  a.StartRoutine(NoteAfter(order_, "routine", 0.125f));
  a.Invoke("Ping", 0.125f);
  b.StartRoutine(NoteAfter(order_, "second routine", 0.125f));
  Frames(2, kSixteenth);
  EXPECT_THAT(order_, ElementsAre("b", "routine", "a", "second routine"));
}

TEST_F(SchedulerTest, EarlierDueTimeRunsFirstWhateverTheOrderMade) {
  Recorder& a = Caller("a");
  a.StartRoutine(NoteAfter(order_, "late", 0.09375f));
  a.StartRoutine(NoteAfter(order_, "early", 0.03125f));
  a.StartRoutine(NoteAfter(order_, "middle", 0.0625f));
  // One frame of 3/32 s makes the delays of 1/32, 2/32 and 3/32 s all due in the same pass, so
  // only sorting by due time gives this order.
  Frames(1, 0.09375);
  EXPECT_THAT(order_, ElementsAre("early", "middle", "late"));
}

struct DueCase {
  const char* name;
  float seconds;
  double frameSeconds;
  int frame;  // the frame, counted from 1, whose routine pass runs the call
};

class SchedulerDueTest : public SchedulerTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(SchedulerDueTest, DelayIsDueOnceThatMuchGameTimeHasPassed) {
  Recorder& a = Caller("a");
  a.Invoke("Ping", GetParam().seconds);
  EXPECT_EQ(FramesUntilPing(GetParam().frameSeconds), GetParam().frame);
}

// As a float, 0.6 lies slightly above 36/60, yet it is expected in frame 36, so the due check has
// to tolerate rounding. A delay of 0.03 s with steps of 0.02 s is not due at 0.02 and runs at
// 0.04, in frame 2. Zero and negative delays are both expected by frame 1.
INSTANTIATE_TEST_SUITE_P(Delays, SchedulerDueTest,
                         ::testing::Values(DueCase{"OneFrameOfSixteenths", 0.0625f, kSixteenth, 1},
                                           DueCase{"TwoFramesOfSixteenths", 0.125f, kSixteenth, 2},
                                           DueCase{"TenthAt60Hz", 0.1f, kSixtieth, 6},
                                           DueCase{"HalfSecondAt60Hz", 0.5f, kSixtieth, 30},
                                           DueCase{"SixTenthsAt60Hz", 0.6f, kSixtieth, 36},
                                           DueCase{"TwoSecondsAt60Hz", 2.0f, kSixtieth, 120},
                                           DueCase{"BetweenTwoSteps", 0.03f, 0.02, 2},
                                           DueCase{"NoDelay", 0, kSixtieth, 1},
                                           DueCase{"NegativeDelay", -1, kSixtieth, 1}),
                         CaseName());

TEST_F(SchedulerTest, ZeroWaitMadeDuringThePassWaitsForTheNextFrame) {
  Recorder& a = Caller("a");
  a.StartRoutine(ZeroWaitLoop(resumes_));
  Frames(3, kSixtieth);
  // One resume per frame. If the new zero wait were served in the same pass, the loop would keep
  // that pass from ending.
  EXPECT_EQ(resumes_, 3);
}

TEST_F(SchedulerTest, DelayedCallRepeatingItselfWithoutDelayRunsOncePerFrame) {
  Recorder& a = Caller("a");
  a.onPing = [](Recorder& self) { self.Invoke("Ping", 0); };
  a.Invoke("Ping", 0);
  Frames(3, kSixtieth);
  EXPECT_THAT(Only({"Ping"}), ElementsAre("a.Ping", "a.Ping", "a.Ping"));
}

TEST_F(SchedulerTest, EntryMadeDuringThePassDoesNotHoldBackOlderOnesDueInIt) {
  Recorder& a = Caller("a");
  Recorder& b = Caller("b");
  // a's zero delay, made in the pass, comes due before b's older one in the same pass.
  a.onPing = [&](Recorder& self) {
    order_.push_back("a");
    // Dropping the handler keeps the second ping from adding another "a". The lambda's captures
    // may go with it, so the next statement uses only the parameter.
    self.onPing = nullptr;
    self.Invoke("Ping", 0);
  };
  b.onPing = [&](Recorder&) { order_.push_back("b"); };
  a.Invoke("Ping", 0.0625f);
  // Due 5 microseconds after the frame's time, but still expected in this frame because of the
  // rounding tolerance.
  b.Invoke("Ping", 0.0625f + 5e-6f);
  Frames(1, kSixteenth);
  EXPECT_THAT(order_, ElementsAre("a", "b"));
}

TEST_F(SchedulerTest, DelayedDestroyRemovesTheObjectInTheFrameItIsDue) {
  GameObject& ship = Spawn("Ship", {"s"});
  Ref<GameObject> handle(&ship);
  world_.Destroy(ship, 0.5);
  // Half a second is 30 frames at 60 Hz, so the object must still exist after each of the first
  // 29.
  for (int frame = 1; frame < 30; ++frame) {
    Frames(1, kSixtieth);
    ASSERT_TRUE(handle) << "frame " << frame;
  }
  Frames(1, kSixtieth);
  EXPECT_FALSE(handle);
  EXPECT_THAT(Only({"Destroy"}), ElementsAre("s.Destroy"));
}

// Sets its flag when the routine's frame goes, waiting for a frame or for ten seconds.
struct EndFlag {
  bool& ended;
  ~EndFlag() { ended = true; }
};

Routine WaitUntilEnded(bool& ended, bool forAFrame) {
  const EndFlag flag{ended};
  if (forAFrame) {
    co_await WaitForFrame();
  } else {
    co_await WaitForSeconds(10);
  }
}

TEST_F(SchedulerTest, ClearEndsTheRoutinesWaitingOnTimeOrOnAFrameAndDropsTheCalls) {
  Recorder& a = Caller("a");
  bool timedEnded = false;
  bool frameEnded = false;
  a.StartRoutine(WaitUntilEnded(timedEnded, false));
  a.StartRoutine(WaitUntilEnded(frameEnded, true));
  a.Invoke("Ping", 0.0625f);
  Scheduler& scheduler = engine_.GetScheduler();
  // No frame has run, so the timed wait, the frame wait and the delayed call are all still
  // counted.
  ASSERT_EQ(scheduler.PendingCount(), 3u);

  scheduler.Clear();
  EXPECT_TRUE(timedEnded);
  EXPECT_TRUE(frameEnded);
  EXPECT_EQ(scheduler.PendingCount(), 0u);
  // The object forgot its routines too: destroying it ends nothing twice.
  world_.Destroy(a.Object());
  // Goes to 0.125 s, past the 0.0625 s at which the dropped call would have been due.
  Frames(2, kSixteenth);
  EXPECT_THAT(Only({"Ping"}), ::testing::IsEmpty());
}

}  // namespace
}  // namespace meteors::testing
