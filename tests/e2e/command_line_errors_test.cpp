/*
 * Runs the built game as a child process with command lines it must refuse, and checks how it
 * reports the refusal. Each BadRun is a row of data: one parameterized test turns the row into a
 * process run and compares exit code, standard error and standard output. The rows come in two
 * suites, one for options that do not parse (exit 2) and one for files or streams that fail in use
 * (exit 1). A plain test at the end covers the opposite case, help that succeeds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/meteors_process.h"
#include "support/case_name.h"

namespace meteors {
namespace {

// A command line that must fail: bad options exit 2, a run that cannot go on exits 1, each
// with one line on standard error and nothing on standard output. Each also limits the run,
// so that a line taken for good ends soon rather than running on.
struct BadRun {
  // The field order matters: some rows fill the fields by position, and the designated
  // initializers in the others must follow the order of declaration.
  const char* name;
  std::vector<std::string> arguments;
  int exitCode;
  // Compared whole, so a change of wording in the program, or in the system's error text after the
  // last colon, fails the row.
  std::string line;
  // Standard output goes to a device that is always full.
  bool fullStandardOutput = false;
  // Rows that leave this out run METEORS_BINARY; the two screenshot rows name METEORS_DEV_BINARY
  // instead.
  std::string binary = METEORS_BINARY;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadRun's namespace;
// without it a failure would show the row as raw bytes.
void PrintTo(const BadRun& bad, std::ostream* out) { *out << bad.name; }

class BadRunTest : public ::testing::TestWithParam<BadRun> {};

TEST_P(BadRunTest, ExitsWithItsCodeAndOneLine) {
  const BadRun& bad = GetParam();
  TempDir data;
  std::vector<std::string> arguments = bad.arguments;
  // Added last, so it follows whatever ends the row. In MissingValue the word after --frames is
  // therefore --data-dir, and the program must still report a missing value rather than take that
  // word as the count.
  arguments.insert(arguments.end(), {"--data-dir", data.Path().string()});
  std::vector<std::string> launcher;
  // The final "sh" fills $0, so that "$@" holds just the words that come after the launcher, with
  // their spaces kept. exec replaces the shell, which makes the exit code the game's own, and
  // standard error is not redirected, so its line can still be read.
  if (bad.fullStandardOutput) launcher = {"sh", "-c", "exec \"$@\" >/dev/full", "sh"};

  const MeteorsRun run = RunBinary(bad.binary, arguments, launcher);

  EXPECT_EQ(run.exitCode, bad.exitCode);
  // An assertion that ends the test, since the next line reads element 0, which an empty list does
  // not have.
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_EQ(run.ErrLines()[0], bad.line);
  EXPECT_TRUE(run.out.empty()) << run.out;
}

// The limits agree with each other: 5184000 frames over 86400 seconds is 60 a second, so 5184001
// is the first count refused. Rows with a bad --frames value are limited by --seconds 0.1 instead.
INSTANTIATE_TEST_SUITE_P(
    BadOptions, BadRunTest,
    ::testing::Values(
        BadRun{"UnknownOption",
               {"--headless", "--frames", "1", "--warp"},
               2,
               "meteors: unknown option '--warp' (see --help)"},
        BadRun{"MissingValue",
               {"--headless", "--frames"},
               2,
               "meteors: option --frames needs a value: --frames N"},
        BadRun{"FramesInWords",
               {"--headless", "--seconds", "0.1", "--frames", "many"},
               2,
               "meteors: option --frames 'many': expected a whole number"},
        BadRun{"FramesPastADay",
               {"--headless", "--seconds", "0.1", "--frames", "5184001"},
               2,
               "meteors: option --frames '5184001': expected a number from 0 to 5184000"},
        BadRun{"NegativeSeconds",
               {"--headless", "--frames", "1", "--seconds", "-2"},
               2,
               "meteors: option --seconds '-2': expected a number of seconds from 0 to 86400"},
        BadRun{"SecondsPastADay",
               {"--headless", "--frames", "1", "--seconds", "1e10"},
               2,
               "meteors: option --seconds '1e10': expected a number of seconds from 0 to 86400"},
        BadRun{"TraceEveryPastTheLongestRun",
               {"--headless", "--frames", "1", "--trace-every", "5184001"},
               2,
               "meteors: option --trace-every '5184001': expected a number from 1 to 5184000"},
        BadRun{"ScreenInWords",
               {"--headless", "--frames", "1", "--screen", "wide"},
               2,
               "meteors: option --screen 'wide': expected WIDTHxHEIGHT in pixels, each side "
               "from 1 to 8192, such as 540x960"},
        BadRun{"ScreenOfGigabytes",
               {"--headless", "--frames", "1", "--screen", "20000x20000"},
               2,
               "meteors: option --screen '20000x20000': expected WIDTHxHEIGHT in pixels, each "
               "side from 1 to 8192, such as 540x960"},
        BadRun{"UnknownAdsMode",
               {"--headless", "--frames", "1", "--ads", "sometimes"},
               2,
               "meteors: option --ads 'sometimes': expected one of ready, none, complete, skip"}),
    CaseName());

// A scene that draws no text: fontconfig's caches, kept for the life of the process, would
// add the leak checker's list of suppressions to standard error.
constexpr const char* kNoText = "Sandbox";

// What the run reads or writes is not there to read or cannot take what is written.
INSTANTIATE_TEST_SUITE_P(
    UnusableFiles, BadRunTest,
    ::testing::Values(
        BadRun{"InputScriptIsAFolder",
               {"--headless", "--frames", "1", "--input", "/"},
               1,
               "/: cannot read the input script: Is a directory"},
        BadRun{.name = "ScreenshotToAFullDevice",
               .arguments = {"--headless", "--frames", "1", "--scene", kNoText, "--screenshot",
                             "/dev/full"},
               .exitCode = 1,
               .line = "meteors: cannot write the screenshot /dev/full: No space left on device",
               .binary = METEORS_DEV_BINARY},
        BadRun{
            .name = "ScreenshotToAFolder",
            .arguments = {"--headless", "--frames", "1", "--scene", kNoText, "--screenshot", "/"},
            .exitCode = 1,
            .line = "meteors: cannot write the screenshot /: Is a directory",
            .binary = METEORS_DEV_BINARY},
        BadRun{"TraceToAFullDevice",
               {"--headless", "--frames", "1", "--trace", "/dev/full", "--stats"},
               1,
               "meteors: cannot write the whole trace to /dev/full"},
        BadRun{"TraceToAFolder",
               {"--headless", "--frames", "1", "--trace", "/"},
               1,
               "meteors: cannot write the trace file /: Is a directory"},
        BadRun{.name = "StatsToAFullStandardOutput",
               .arguments = {"--headless", "--frames", "1", "--stats"},
               .exitCode = 1,
               .line = "meteors: cannot write to standard output: No space left on device",
               .fullStandardOutput = true},
        BadRun{.name = "HelpToAFullStandardOutput",
               .arguments = {"--help"},
               .exitCode = 1,
               .line = "meteors: cannot write to standard output: No space left on device",
               .fullStandardOutput = true}),
    CaseName());

TEST(CommandLineErrorsTest, HelpListsTheOptionsAndSucceeds) {
  const MeteorsRun run = RunMeteors({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  // Looks for a single option name, so the rest of the help text can change freely.
  EXPECT_NE(run.out.find("--headless"), std::string::npos) << run.out;
  EXPECT_TRUE(run.err.empty()) << run.err;
}

}  // namespace
}  // namespace meteors
