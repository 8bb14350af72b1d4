/*
 * Checks the command line parser by what it leaves behind: the options after a good line, the
 * error after a bad one, and the usage text. The two tables hold lines as typed, which Words
 * splits before each parse. The limits are written out as plain numbers in the good lines, in the
 * expected messages and in the usage check, so a changed limit has to be changed in all of them.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace meteors {
namespace {

// Splits at whitespace only, without quoting, so "--frames 600" gives two words, "--frames=0" one
// and an empty line none. The returned views point into the static storage, which keeps them valid
// after the return, but only until the next call clears it.
std::vector<std::string_view> Words(const std::string& line) {
  static std::vector<std::string> storage;
  storage.clear();
  std::istringstream stream(line);
  for (std::string word; stream >> word;) storage.push_back(word);
  // The views are taken after the last push_back, since a growing vector moves its strings and
  // would leave earlier views dangling.
  return {storage.begin(), storage.end()};
}

// One predicate covers everything a line should set, so a failure names the line but not the
// option that was wrong.
struct GoodLine {
  std::string line;
  std::function<bool(const Options&)> holds;
};

TEST(CommandLineTest, GoodLinesSetTheirOptions) {
  // A later option wins over an earlier one: "--frames 5 --frames 7" gives 7, and --window undoes
  // --fullscreen. The largest accepted values stand here, and the bad lines go just past them, as
  // with 5184000 and 5184001. The long seed is the largest 64-bit unsigned number.
  const GoodLine cases[] = {
      {"",
       [](const Options& o) {
         // Of the settings checked here, only traceEvery has a value before any option is read.
         return !o.headless && !o.scene && !o.assetsDir && !o.frames && !o.seconds && !o.seed &&
                !o.tracePath && o.traceEvery == 1 && !o.stats && !o.screen && !o.ads &&
                !o.fullscreen;
       }},
      {"--headless --frames 600 --stats",
       [](const Options& o) { return o.headless && o.frames == 600 && o.stats; }},
      {"--frames=0", [](const Options& o) { return o.frames == 0; }},
      {"--seconds 2.5", [](const Options& o) { return o.seconds == 2.5; }},
      {"--seconds=0", [](const Options& o) { return o.seconds == 0.0; }},
      {"--seed 18446744073709551615",
       [](const Options& o) { return o.seed == 18446744073709551615ull; }},
      {"--scene PoolSandbox --assets /tmp/a --data-dir /tmp/d",
       [](const Options& o) {
         return o.scene == "PoolSandbox" && o.assetsDir == "/tmp/a" && o.dataDir == "/tmp/d";
       }},
      {"--trace t.jsonl --trace-every 10",
       [](const Options& o) { return o.tracePath == "t.jsonl" && o.traceEvery == 10; }},
      {"--input in.jsonl --autoplay --screenshot s.png",
       [](const Options& o) {
         // --input and --autoplay do not exclude each other.
         return o.inputPath == "in.jsonl" && o.autoplay && o.screenshotPath == "s.png";
       }},
      {"--screen 1080x1920",
       [](const Options& o) {
         // Testing screen first makes an unset one fail the case instead of being dereferenced.
         return o.screen && o.screen->width == 1080 && o.screen->height == 1920;
       }},
      {"--ads ready", [](const Options& o) { return o.ads == Options::AdsMode::Ready; }},
      {"--ads none", [](const Options& o) { return o.ads == Options::AdsMode::None; }},
      {"--ads complete", [](const Options& o) { return o.ads == Options::AdsMode::Complete; }},
      {"--ads=skip", [](const Options& o) { return o.ads == Options::AdsMode::Skip; }},
      {"--fullscreen", [](const Options& o) { return o.fullscreen == true; }},
      {"--fullscreen --window", [](const Options& o) { return o.fullscreen == false; }},
      {"--frames 5 --frames 7", [](const Options& o) { return o.frames == 7; }},
      {"--frames 5184000", [](const Options& o) { return o.frames == 5184000; }},
      {"--seconds 86400", [](const Options& o) { return o.seconds == 86400.0; }},
      {"--trace-every 5184000", [](const Options& o) { return o.traceEvery == 5184000; }},
      {"--screen 8192x8192",
       [](const Options& o) {
         return o.screen && o.screen->width == 8192 && o.screen->height == 8192;
       }},
      {"--screen 1x1",
       [](const Options& o) { return o.screen && o.screen->width == 1 && o.screen->height == 1; }},
      {"-h", [](const Options& o) { return o.help; }},
  };
  for (const GoodLine& good : cases) {
    CommandLine commandLine;
    // A refused line ends the test here, as its options would mean nothing; a wrong option below
    // only marks a failure, and the remaining lines still run.
    ASSERT_TRUE(commandLine.Parse(Words(good.line))) << good.line << ": " << commandLine.Error();
    EXPECT_TRUE(good.holds(commandLine.GetOptions())) << good.line;
  }
}

// The message is a part of the expected error, so an entry may stop early, as "option --scene
// needs a value" does.
struct BadLine {
  std::string line;
  std::string message;
};

TEST(CommandLineTest, BadLinesStopWithOneLineNamingTheArgument) {
  // A value that cannot be read or does not fit its type gets the plain message, while one that is
  // read but lies outside the limits gets the range. So 5184001 frames names the range and
  // 99999999999999999999 does not; likewise 1e10 seconds does and 1e400, too large for a double,
  // does not. --headless is not taken as the value of --scene, yet -1 is taken as the value of
  // --frames.
  const BadLine cases[] = {
      {"--fast", "unknown option '--fast'"},
      {"headless", "unknown option 'headless'"},
      {"--frames", "option --frames needs a value: --frames N"},
      {"--scene --headless", "option --scene needs a value"},
      {"--frames ten", "option --frames 'ten': expected a whole number"},
      {"--frames -1", "option --frames '-1': expected a number from 0 to 5184000"},
      {"--frames 5184001", "option --frames '5184001': expected a number from 0 to 5184000"},
      {"--frames 99999999999999999999",
       "option --frames '99999999999999999999': expected a whole number"},
      {"--frames 12x", "option --frames '12x': expected a whole number"},
      {"--frames 1e3", "option --frames '1e3': expected a whole number"},
      {"--seconds soon", "option --seconds 'soon': expected a number of seconds"},
      {"--seconds -1", "option --seconds '-1': expected a number of seconds from 0 to 86400"},
      {"--seconds 86400.001",
       "option --seconds '86400.001': expected a number of seconds from 0 to 86400"},
      {"--seconds 1e10", "option --seconds '1e10': expected a number of seconds from 0 to 86400"},
      {"--seconds inf", "option --seconds 'inf': expected a number of seconds"},
      {"--seconds nan", "option --seconds 'nan': expected a number of seconds"},
      {"--seconds 1e400", "option --seconds '1e400': expected a number of seconds"},
      {"--seconds 10abc", "option --seconds '10abc': expected a number of seconds"},
      {"--seed -3", "option --seed '-3': expected a whole number"},
      {"--seed 18446744073709551616",
       "option --seed '18446744073709551616': expected a whole number"},
      {"--trace-every 0", "option --trace-every '0': expected a number from 1 to 5184000"},
      {"--trace-every 5184001",
       "option --trace-every '5184001': expected a number from 1 to 5184000"},
      {"--screen 540", "option --screen '540': expected WIDTHxHEIGHT"},
      {"--screen 0x960", "option --screen '0x960': expected WIDTHxHEIGHT"},
      {"--screen 540x960x2", "option --screen '540x960x2': expected WIDTHxHEIGHT"},
      {"--screen 8193x960",
       "option --screen '8193x960': expected WIDTHxHEIGHT in pixels, each side from 1 to 8192"},
      {"--screen 540x8193", "option --screen '540x8193': expected WIDTHxHEIGHT"},
      {"--screen 20000x20000", "option --screen '20000x20000': expected WIDTHxHEIGHT"},
      {"--ads maybe", "option --ads 'maybe': expected one of ready, none, complete, skip"},
      {"--headless=yes", "option --headless takes no value"},
      {"--frames=", "option --frames '': expected a whole number"},
  };
  for (const BadLine& bad : cases) {
    CommandLine commandLine;
    EXPECT_FALSE(commandLine.Parse(Words(bad.line))) << bad.line;
    EXPECT_NE(commandLine.Error().find(bad.message), std::string::npos)
        << bad.line << " gave: " << commandLine.Error();
    // A newline at the very end fails as well.
    EXPECT_EQ(commandLine.Error().find('\n'), std::string::npos) << bad.line;
  }
}

// One object parses three lines. The headless flag and scene of the first must not show after the
// third, nor the error of the second, so the parser has to reset both its options and its error on
// each call.
TEST(CommandLineTest, ParseStartsAfresh) {
  CommandLine commandLine;
  ASSERT_TRUE(commandLine.Parse(Words("--headless --scene Shop")));
  ASSERT_FALSE(commandLine.Parse(Words("--nope")));
  ASSERT_TRUE(commandLine.Parse(Words("--stats")));
  EXPECT_FALSE(commandLine.GetOptions().headless);
  EXPECT_FALSE(commandLine.GetOptions().scene);
  EXPECT_TRUE(commandLine.Error().empty());
}

// The line of `option` in the usage text, or "" when it has none.
std::string UsageLine(const std::string& option) {
  std::istringstream usage(CommandLine::Usage());
  for (std::string line; std::getline(usage, line);) {
    // The space after the option keeps --trace from matching the line of --trace-every, and
    // --screen that of --screenshot.
    if (line.starts_with("  " + option + " ")) return line;
  }
  return {};
}

TEST(CommandLineTest, UsageShowsTheBoundOfEachNumber) {
  const std::pair<std::string, std::string> cases[] = {
      {"--frames", "; N from 0 to 5184000"},
      {"--seconds", "; S from 0 to 86400"},
      {"--trace-every", "; N from 1 to 5184000"},
      {"--screen", "; each side from 1 to 8192"},
  };
  for (const auto& [option, bounds] : cases) {
    // For an option without a line UsageLine returns an empty string, which cannot end with the
    // bounds, so a missing option fails too.
    EXPECT_TRUE(UsageLine(option).ends_with(bounds)) << UsageLine(option);
  }
}

// The list is kept by hand: a new option is checked only once it is added here. The spaces around
// each name stop --screen from being found inside --screenshot.
TEST(CommandLineTest, UsageListsEveryOptionOfTheContract) {
  const std::string usage = CommandLine::Usage();
  for (const char* option :
       {"--headless", "--scene", "--assets", "--data-dir", "--frames", "--seconds", "--seed",
        "--input", "--autoplay", "--trace", "--trace-every", "--stats", "--screenshot", "--screen",
        "--ads", "--fullscreen", "--window"}) {
    EXPECT_NE(usage.find(std::string("  ") + option + " "), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace meteors
