/*
 * Checks input played from a script with one JSON object per line, each with a time in seconds and
 * either a touch or a key. Parse turns the text into a source, the engine's Input takes it over,
 * and each frame delivers the lines whose time has been reached, with y turned from top-down to
 * bottom-up. Mistakes in a script are found by Parse before anything plays, and an unreadable file
 * by Load; both throw a DataError whose full text is compared here.
 */
#include "platform/input/scripted_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/data_error.h"
#include "platform/input/input.h"
#include "platform/runtime/engine.h"
#include "support/case_name.h"

namespace meteors {
namespace {

// One physics step a frame, so that every frame shows its touches.
constexpr double kFrame = Clock::kPhysicsStep;

class ScriptedInputTest : public ::testing::Test {
 protected:
  // The file name given to Parse does not have to exist; it is the name that error messages start
  // with.
  void Play(const std::string& script) {
    engine.GetInput().AddSource(ScriptedInput::Parse(script, "touches.jsonl"));
  }
  // Runs frames until the unscaled time reaches `seconds`.
  void RunUntil(double seconds) {
    while (engine.GetClock().UnscaledTime() + kFrame <= seconds + 1e-9) engine.RunFrame(kFrame);
  }
  // Refers to the engine's own list, so what a test reads through it changes with the next frame.
  const std::vector<Touch>& Touches() { return engine.GetInput().Touches(); }

  Engine engine;
};

TEST_F(ScriptedInputTest, LinesArriveInTheFrameThatReachesTheirTimeWithYFlipped) {
  Play(R"({"t": 0.1, "touch": 0, "phase": "began", "x": 100, "y": 200}
{"t": 0.2, "touch": 0, "phase": "moved", "x": 150, "y": 100}
{"t": 0.3, "touch": 0, "phase": "ended", "x": 160, "y": 90})");
  // Stops one frame short of the first line's time, to show that a line does not arrive early.
  RunUntil(0.1 - kFrame);
  EXPECT_TRUE(Touches().empty());
  RunUntil(0.1);
  ASSERT_EQ(Touches().size(), 1u);
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Began);
  // The script's y counts from the top of a screen 960 high, so 200 becomes 760.
  EXPECT_EQ(Touches()[0].position, (Vec2{100, 960 - 200}));
  // Between two lines the finger rests, so it is Stationary until the frame that reaches 0.2.
  RunUntil(0.2 - kFrame);
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Stationary);
  RunUntil(0.2);
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(Touches()[0].position, (Vec2{150, 960 - 100}));
  RunUntil(0.3);
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(Touches()[0].position, (Vec2{160, 960 - 90}));
  engine.RunFrame(kFrame);
  EXPECT_TRUE(Touches().empty());
}

TEST_F(ScriptedInputTest, FlipsAgainstTheScreenItRunsOn) {
  // On a screen 1920 high the script's y of 1920 is the bottom edge and becomes 0; a flip against
  // the first height of 960 would give -960.
  engine.GetScreen().Resize(1080, 1920);
  Play(R"({"t": 0, "touch": 0, "phase": "began", "x": 0, "y": 1920})");
  engine.RunFrame(kFrame);
  ASSERT_EQ(Touches().size(), 1u);
  EXPECT_EQ(Touches()[0].position, (Vec2{0, 0}));
}

TEST_F(ScriptedInputTest, TwoFingersAtOnceAndTheBackKey) {
  // The blank line in the middle is skipped. Several lines may share a time, and they then arrive
  // in the same frame, as the two fingers do at 0 and the key and both touches do at 0.05.
  Play(R"({"t": 0, "touch": 0, "phase": "began", "x": 10, "y": 10}
{"t": 0, "touch": 1, "phase": "began", "x": 20, "y": 20}

{"t": 0.05, "key": "back"}
{"t": 0.05, "touch": 1, "phase": "canceled", "x": 0, "y": 0}
{"t": 0.05, "touch": 0, "phase": "stationary", "x": 10, "y": 10})");
  engine.RunFrame(kFrame);
  ASSERT_EQ(Touches().size(), 2u);
  EXPECT_EQ(Touches()[0].fingerId, 0);
  EXPECT_EQ(Touches()[1].fingerId, 1);
  EXPECT_FALSE(engine.GetInput().BackKeyDown());
  RunUntil(0.06);  // the frame that reaches 0.05
  EXPECT_TRUE(engine.GetInput().BackKeyDown());
  ASSERT_EQ(Touches().size(), 2u);
  // A "stationary" line is accepted for a finger that is down and leaves it where it is.
  EXPECT_EQ(Touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(Touches()[1].phase, TouchPhase::Canceled);
  // A canceled finger keeps the position it had.
  EXPECT_EQ(Touches()[1].position, (Vec2{20, 940}));
  engine.RunFrame(kFrame);
  EXPECT_FALSE(engine.GetInput().BackKeyDown());
  // The canceled finger was shown for one frame and is gone; finger 0 was never ended and stays.
  ASSERT_EQ(Touches().size(), 1u);
}

// One faulty script and the whole message it must give; the name labels the test case.
struct BadLine {
  const char* name;
  const char* script;
  const char* message;
};

class BadScriptTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScriptTest, NamesFileLineAndReason) {
  try {
    // The parsed source is not needed: Parse itself must throw, and reaching FAIL means that the
    // mistake got through.
    ScriptedInput::Parse(GetParam().script, "touches.jsonl");
    FAIL() << "no error";
  } catch (const DataError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachMistake, BadScriptTest,
    ::testing::Values(
        BadLine{"not_json", "{\"t\": 0, \"key\": \"back\"}\n{\"t\": 1,",
                "touches.jsonl:2: not valid JSON"},
        BadLine{"not_an_object", "[1, 2]",
                "touches.jsonl:1: expected an object such as "
                "{\"t\": 0, \"key\": \"back\"}"},
        BadLine{"missing_time", R"({"key": "back"})", "touches.jsonl:1: missing \"t\""},
        BadLine{"time_goes_back", "{\"t\": 2, \"key\": \"back\"}\n{\"t\": 1, \"key\": \"back\"}",
                "touches.jsonl:2: \"t\" goes back in time; lines must be in time order"},
        BadLine{"unknown_key_name", R"({"t": 0, "key": "home"})",
                "touches.jsonl:1: the only key is \"back\""},
        BadLine{"unknown_phase", R"({"t": 0, "touch": 0, "phase": "down", "x": 1, "y": 1})",
                "touches.jsonl:1: unknown phase \"down\" (began, moved, stationary, ended or "
                "canceled)"},
        BadLine{"misspelt_field", R"({"t": 0, "touch": 0, "phase": "began", "x": 1, "yy": 1})",
                "touches.jsonl:1: unknown key \"yy\" on a touch line"},
        BadLine{"missing_coordinate", R"({"t": 0, "touch": 0, "phase": "began", "x": 1})",
                "touches.jsonl:1: missing \"y\""},
        BadLine{"move_before_begin", R"({"t": 0, "touch": 4, "phase": "moved", "x": 1, "y": 1})",
                "touches.jsonl:1: touch 4 is not down: it must begin first"},
        BadLine{"begin_twice",
                "{\"t\": 0, \"touch\": 0, \"phase\": \"began\", \"x\": 1, \"y\": 1}\n"
                "{\"t\": 0, \"touch\": 0, \"phase\": \"began\", \"x\": 1, \"y\": 1}",
                "touches.jsonl:2: touch 0 began while it is already down"},
        BadLine{"touch_and_key", R"({"t": 0, "touch": 0, "key": "back"})",
                "touches.jsonl:1: a line has either \"touch\" or \"key\""},
        BadLine{"negative_time", R"({"t": -0.5, "key": "back"})",
                "touches.jsonl:1: \"t\" must be from 0 to 86400"},
        BadLine{"time_past_a_day", R"({"t": 86400.5, "key": "back"})",
                "touches.jsonl:1: \"t\" must be from 0 to 86400"},
        BadLine{"time_beyond_any_run", R"({"t": 1e300, "key": "back"})",
                "touches.jsonl:1: \"t\" must be from 0 to 86400"},
        BadLine{"x_beyond_a_float",
                "{\"t\": 0, \"key\": \"back\"}\n"
                R"({"t": 0, "touch": 0, "phase": "began", "x": 1e39, "y": 1})",
                "touches.jsonl:2: \"x\" must be from -1000000 to 1000000"},
        BadLine{"y_far_off_the_screen",
                R"({"t": 0, "touch": 0, "phase": "began", "x": 1, "y": -1000000.5})",
                "touches.jsonl:1: \"y\" must be from -1000000 to 1000000"}),
    CaseName());

// The bounds themselves are valid: parsing must accept 0 and 86400 as times and a million either
// way as coordinates. One frame runs, so the line at 86400 is parsed but not played.
TEST_F(ScriptedInputTest, TakesTimesAndCoordinatesAtTheirBounds) {
  Play(R"({"t": 0, "touch": 0, "phase": "began", "x": -1000000, "y": 1000000}
{"t": 86400, "touch": 0, "phase": "ended", "x": 1000000, "y": -1000000})");
  engine.RunFrame(kFrame);
  ASSERT_EQ(Touches().size(), 1u);
  // The flip still applies at the bound: 960 - 1000000 = -999040, a whole number that a float
  // holds exactly.
  EXPECT_EQ(Touches()[0].position, (Vec2{-1000000, 960 - 1000000}));
}

// Holds strings rather than character pointers so that the expected message can be joined with +.
struct UnreadableFile {
  const char* name;
  std::string file;
  std::string reason;
};

class UnreadableScriptTest : public ::testing::TestWithParam<UnreadableFile> {};

// Load takes a path, and its message has three parts: the path as given, a fixed text and the
// system's reason.
TEST_P(UnreadableScriptTest, IsADataErrorNamingFileAndReason) {
  try {
    ScriptedInput::Load(GetParam().file);
    FAIL() << "no error";
  } catch (const DataError& error) {
    EXPECT_EQ(std::string(error.what()),
              GetParam().file + ": cannot read the input script: " + GetParam().reason);
  }
}

// The two cases fail for different reasons: the first path does not exist, while "/" exists but
// has no content that can be read as a file. The reasons are the system's own error texts, so they
// depend on the platform's wording.
INSTANTIATE_TEST_SUITE_P(EachKind, UnreadableScriptTest,
                         ::testing::Values(UnreadableFile{"missing", "/nonexistent/touches.jsonl",
                                                          "No such file or directory"},
                                           UnreadableFile{"folder", "/", "Is a directory"}),
                         CaseName());

}  // namespace
}  // namespace meteors
