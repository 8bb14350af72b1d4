/*
 * Runs the program on command lines it must turn down and on --help, and checks the exit code and
 * which output stream carries the text. The rejected command lines sit in a table that one loop
 * walks, so a further case is one more row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/meteors_process.h"

namespace meteors {
namespace {

struct BadRun {
  std::vector<std::string> arguments;
  std::string message;
};

TEST(CommandLineErrorsTest, BadOptionsExitWithCodeTwoAndOneLine) {
  const BadRun cases[] = {
      {{"--headless", "--warp"}, "meteors: unknown option '--warp'"},
      {{"--headless", "--frames"}, "meteors: option --frames needs a value"},
      {{"--headless", "--frames", "many"},
       "meteors: option --frames 'many': expected a whole number"},
      {{"--headless", "--seconds", "-2"}, "meteors: option --seconds '-2'"},
      {{"--headless", "--screen", "wide"}, "meteors: option --screen 'wide'"},
      {{"--headless", "--ads", "sometimes"}, "meteors: option --ads 'sometimes'"},
  };
  for (const BadRun& bad : cases) {
    const MeteorsRun run = RunMeteors(bad.arguments);
    EXPECT_EQ(run.exitCode, 2) << bad.message;
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    // rfind from position 0 can match only at the start, so the row holds a prefix: the text after
    // '-2' stays free to change.
    EXPECT_EQ(run.ErrLines()[0].rfind(bad.message, 0), 0u) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

TEST(CommandLineErrorsTest, HelpListsTheOptionsAndSucceeds) {
  const MeteorsRun run = RunMeteors({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("--headless"), std::string::npos) << run.out;
  EXPECT_TRUE(run.err.empty()) << run.err;
}

}  // namespace
}  // namespace meteors
