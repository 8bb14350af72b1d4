/*
 * Checks the fixed order of a frame's steps, apart from the work they do. The frame under test
 * replaces its steps with log entries and also acts as its own host, so a single log shows host
 * calls and engine steps in one sequence. Each case sets the number of physics steps, whether time
 * is stopped and whether the host closes, then compares the return value and the whole log.
 */
#include "platform/runtime/frame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/frame_host.h"
#include "support/case_name.h"

namespace meteors::testing {
namespace {

// A frame whose steps, and whose host, write their names instead of doing the work.
class RecordedFrame : public Frame, public FrameHost {
 public:
  RecordedFrame(int physicsSteps, bool timeStopped, bool hostCloses)
      : physicsSteps_(physicsSteps), timeStopped_(timeStopped), hostCloses_(hostCloses) {}

  using Frame::Run;
  // Shared by the frame's steps and the host's calls, which is what makes their relative order
  // visible.
  std::vector<std::string> log;

  bool HandleEvents() override {
    log.push_back("host events");
    // False stands for a closed window and makes Run return false without any further step.
    return !hostCloses_;
  }
  void Present() override { log.push_back("draw and present"); }

 private:
  void PumpServices() override { log.push_back("service events"); }
  void AdvanceSceneLoads() override { log.push_back("scene loads"); }
  // The returned number decides how often the physics part repeats. The elapsed time is ignored,
  // so a case sets that number directly.
  int MoveClock(double) override {
    log.push_back("clock");
    return physicsSteps_;
  }
  // Writes no entry because it is a question, not a step; its effect shows in whether the input is
  // read or held.
  bool TimeStopped() const override { return timeStopped_; }
  void ReadInput() override { log.push_back("input"); }
  void HoldInput() override { log.push_back("input held"); }
  void RunPendingStarts() override { log.push_back("starts"); }
  void RunPhysicsStepHandlers(int step) override {
    log.push_back("step " + std::to_string(step) + " handlers");
  }
  void StepPhysics() override { log.push_back("Box2D step"); }
  void DeliverContacts() override { log.push_back("contacts"); }
  void EndPhysicsSteps() override { log.push_back("steps end"); }
  void HandleUiClicks() override { log.push_back("UI clicks"); }
  void RunFrameHandlers() override { log.push_back("frame handlers"); }
  void RunDueRoutines() override { log.push_back("due routines"); }
  void RemoveDestroyed() override { log.push_back("removal"); }

  int physicsSteps_;
  bool timeStopped_;
  bool hostCloses_;
};

// The fields after the name are the setup, down to timeStopped; the last two are what Run must
// return and the complete log.
struct FrameCase {
  std::string name;
  bool withHost;
  bool hostCloses;
  int physicsSteps;
  bool timeStopped;
  bool ran;
  std::vector<std::string> order;
};

class FrameOrderTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameOrderTest, RunsItsStepsInTheEngineOrder) {
  const FrameCase& c = GetParam();
  RecordedFrame frame(c.physicsSteps, c.timeStopped, c.hostCloses);
  // The same object is passed as host, or null for a headless frame, which must leave out both
  // host entries.
  EXPECT_EQ(frame.Run(1.0 / 60, c.withHost ? &frame : nullptr), c.ran);
  // Compares the entire log, so an extra or repeated step fails as well as a misplaced one.
  EXPECT_THAT(frame.log, ::testing::ElementsAreArray(c.order));
}

// The two cases with no physics step differ only in stopped time. While time runs, the input is
// held for a later step; while it is stopped, the input is read so that the UI gets it. With two
// steps, the handlers, Box2D step and contacts repeat as a group, numbered from 0, while "steps
// end" appears once, even when no step ran. The closed host's case asks for one physics step and
// must not get it.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameOrderTest,
    ::testing::Values(
        FrameCase{"InAWindowTheHostsEventsComeFirstAndItsDrawingLast",
                  true,
                  false,
                  1,
                  false,
                  true,
                  {"host events", "service events", "scene loads", "clock", "input", "starts",
                   "step 0 handlers", "Box2D step", "contacts", "steps end", "UI clicks",
                   "frame handlers", "due routines", "removal", "draw and present"}},
        FrameCase{"HeadlessThereIsNoHost",
                  false,
                  false,
                  1,
                  false,
                  true,
                  {"service events", "scene loads", "clock", "input", "starts", "step 0 handlers",
                   "Box2D step", "contacts", "steps end", "UI clicks", "frame handlers",
                   "due routines", "removal"}},
        FrameCase{"EachPhysicsStepRunsItsHandlersTheBox2DStepThenItsContacts",
                  false,
                  false,
                  2,
                  false,
                  true,
                  {"service events", "scene loads", "clock", "input", "starts", "step 0 handlers",
                   "Box2D step", "contacts", "step 1 handlers", "Box2D step", "contacts",
                   "steps end", "UI clicks", "frame handlers", "due routines", "removal"}},
        FrameCase{"ARunningFrameWithoutAPhysicsStepHoldsTheInput",
                  false,
                  false,
                  0,
                  false,
                  true,
                  {"service events", "scene loads", "clock", "input held", "starts", "steps end",
                   "UI clicks", "frame handlers", "due routines", "removal"}},
        FrameCase{"APausedFrameReadsTheInputForTheUi",
                  false,
                  false,
                  0,
                  true,
                  true,
                  {"service events", "scene loads", "clock", "input", "starts", "steps end",
                   "UI clicks", "frame handlers", "due routines", "removal"}},
        FrameCase{
            "AClosedHostEndsTheFrameAfterItsEvents", true, true, 1, false, false, {"host events"}}),
    CaseName());

}  // namespace
}  // namespace meteors::testing
