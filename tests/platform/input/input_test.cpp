/*
 * Checks how reports about fingers and the back key become the list that game code reads. A test
 * queues reports with Press, Move, Release or PressBack and then runs an engine frame; the reports
 * show up in that frame and not before. The list is read back from the engine's Input, which keeps
 * each finger's state from one frame to the next, so the order of reports and frames is what each
 * test is about.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/screen.h"
#include "platform/runtime/engine.h"

namespace meteors {
namespace {

// One physics step a frame, so that the engine shows every frame's touches (a frame that
// falls between two steps holds them; the engine's tests cover that).
constexpr double kFrame = Clock::kPhysicsStep;

// A touch cut down to the values the tests compare, so that a whole list can be checked with one
// EXPECT_EQ.
struct Shown {
  int id;
  TouchPhase phase;
  float x;
  float y;
  bool operator==(const Shown&) const = default;
};

// GoogleTest prints values through this operator when a comparison fails; the phase appears as its
// number.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << "{" << s.id << ", phase " << static_cast<int>(s.phase) << ", " << s.x << ", " << s.y
             << "}";
}

// Returns a copy, so a result stays as it was when later frames change the engine's list.
std::vector<Shown> Frame(Engine& engine) {
  engine.RunFrame(kFrame);
  std::vector<Shown> shown;
  for (const Touch& t : engine.GetInput().Touches()) {
    shown.push_back({t.fingerId, t.phase, t.position.x, t.position.y});
  }
  return shown;
}

using P = TouchPhase;

TEST(InputTest, OneFingerGoesThroughEveryPhaseAndThenLeavesTheList) {
  Engine engine;
  Input& input = engine.GetInput();
  input.Press(3, {10, 20});
  EXPECT_EQ(Frame(engine), (std::vector<Shown>{{3, P::Began, 10, 20}}));
  EXPECT_EQ(Frame(engine), (std::vector<Shown>{{3, P::Stationary, 10, 20}}));
  // Two moves before one frame merge into a single Moved at the last position, 30, 40.
  input.Move(3, {15, 25});
  input.Move(3, {30, 40});
  EXPECT_EQ(Frame(engine), (std::vector<Shown>{{3, P::Moved, 30, 40}}));
  input.Release(3, {31, 41});
  EXPECT_EQ(Frame(engine), (std::vector<Shown>{{3, P::Ended, 31, 41}}));
  EXPECT_EQ(Frame(engine), std::vector<Shown>{});
}

TEST(InputTest, ATapWithinOneFrameShowsBeganThenEndedInTheNext) {
  Engine engine;
  Input& input = engine.GetInput();
  input.Press(0, {5, 5});
  // One frame shows one phase per finger, so the three reports spread over three frames: Began
  // keeps the pressed position 5, 5, and the move and the release wait their turn.
  input.Move(0, {8, 9});
  input.Release(0, {8, 9});
  EXPECT_EQ(Frame(engine), (std::vector<Shown>{{0, P::Began, 5, 5}}));
  EXPECT_EQ(Frame(engine), (std::vector<Shown>{{0, P::Moved, 8, 9}}));
  EXPECT_EQ(Frame(engine), (std::vector<Shown>{{0, P::Ended, 8, 9}}));
  EXPECT_EQ(Frame(engine), std::vector<Shown>{});
}

TEST(InputTest, SeveralFingersAreListedInTheOrderTheyTouchedDown) {
  Engine engine;
  Input& input = engine.GetInput();
  // Finger 7 goes down a frame before finger 2 and stays first, so the order does not come from
  // the ids.
  input.Press(7, {1, 1});
  Frame(engine);
  input.Press(2, {2, 2});
  input.Move(7, {3, 3});
  EXPECT_EQ(Frame(engine), (std::vector<Shown>{{7, P::Moved, 3, 3}, {2, P::Began, 2, 2}}));
  input.CancelAll();
  EXPECT_EQ(Frame(engine), (std::vector<Shown>{{7, P::Canceled, 3, 3}, {2, P::Canceled, 2, 2}}));
  EXPECT_EQ(Frame(engine), std::vector<Shown>{});
}

TEST(InputTest, ReportsThatDoNotFitTheFingerAreIgnored) {
  Engine engine;
  Input& input = engine.GetInput();
  input.Move(1, {4, 4});
  input.Release(1, {4, 4});
  EXPECT_EQ(Frame(engine), std::vector<Shown>{});
  input.Press(1, {4, 4});
  // A second press of a finger that is down changes nothing: Began still shows 4, 4 and not 9, 9.
  input.Press(1, {9, 9});
  EXPECT_EQ(Frame(engine), (std::vector<Shown>{{1, P::Began, 4, 4}}));
}

TEST(InputTest, BackKeyIsDownForExactlyTheNextFrameAtAnyTimeScale) {
  Engine engine;
  // A scale of 0 stops game time, yet the key must still go down and up again with the frames, as
  // a pause menu would need.
  engine.GetClock().SetTimeScale(0);
  engine.GetInput().PressBack();
  engine.RunFrame(kFrame);
  EXPECT_TRUE(engine.GetInput().BackKeyDown());
  engine.RunFrame(kFrame);
  EXPECT_FALSE(engine.GetInput().BackKeyDown());
}

TEST(InputTest, TouchesTheUiClaimsAreHiddenFromGameCodeUntilTheyEnd) {
  Engine engine;
  Input& input = engine.GetInput();
  // The claim is asked about the pressed point: 950 lies above 900 and goes to the UI, 100 does
  // not. Touches, TouchCount and GetTouch leave claimed fingers out, while AllTouches still has
  // both.
  input.SetClaim([](Vec2 p) { return p.y > 900; });
  input.Press(0, {100, 950});
  input.Press(1, {100, 100});
  engine.RunFrame(kFrame);
  ASSERT_EQ(input.TouchCount(), 1u);
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
  EXPECT_EQ(input.AllTouches().size(), 2u);
  // Moving down into the game area does not hand the touch over.
  input.Move(0, {100, 100});
  engine.RunFrame(kFrame);
  ASSERT_EQ(input.TouchCount(), 1u);
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
}

TEST(InputTest, TopDownPointsAreFlippedAgainstTheScreenHeight) {
  Engine engine;
  // A new engine's screen is 960 high, so the top edge, 0, becomes 960. After the resize the
  // height is 1920 and 500 becomes 1920 - 500 = 1420.
  EXPECT_EQ(engine.GetInput().FromTopDown({10, 0}), (Vec2{10, 960}));
  engine.GetScreen().Resize(1080, 1920);
  EXPECT_EQ(engine.GetInput().FromTopDown({10, 1920}), (Vec2{10, 0}));
  EXPECT_EQ(engine.GetInput().FromTopDown({10, 500}), (Vec2{10, 1420}));
}

// Records the touch list each physics step sees.
class StepWatcher : public Component {
 public:
  // Stores a copy of the list for each step, so the steps can be compared after the frame has
  // ended.
  void OnPhysicsStep() override { seen.push_back(GetInput().Touches()); }
  std::vector<std::vector<Touch>> seen;
};

TEST(InputTest, EveryPhysicsStepOfAFrameSeesTheSameList) {
  Engine engine;
  auto* watcher = engine.GetWorld().CreateObject("Watcher").AddComponent<StepWatcher>();
  engine.GetInput().Press(0, {50, 60});
  // Two fixed steps fit in this frame.
  engine.RunFrame(2 * Clock::kPhysicsStep + 0.001);
  // Both steps must see Began; a list that advanced between steps would show Stationary in the
  // second.
  ASSERT_EQ(watcher->seen.size(), 2u);
  for (const auto& list : watcher->seen) {
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].phase, TouchPhase::Began);
    EXPECT_EQ(list[0].position, (Vec2{50, 60}));
  }
}

}  // namespace
}  // namespace meteors
