/*
 * Holds the game to a kept trace in three ways. One test plays the golden game and asks
 * GoldenTrace whether its trace departs from the kept one. The parameterised cases keep a
 * three-record trace in a scratch file and check how Mismatch reports altered ones. The last test
 * plays the golden game again and reads its records, to show that the game really reaches a throw,
 * a score and a loss.
 */
#include "e2e/golden_trace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/meteors_process.h"
#include "support/case_name.h"
#include "support/emulator.h"
#include "support/temp_dir.h"

namespace meteors {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// The cap on the run's unscaled seconds that the golden game's command line sets.
double CapSeconds(const GoldenTrace& golden) {
  // Without the option, or with nothing after it, the cap is 0, and no frame time is below that,
  // so the check that uses it fails.
  const auto& arguments = golden.Arguments();
  const auto option = std::find(arguments.begin(), arguments.end(), "--seconds");
  return option != arguments.end() && option + 1 != arguments.end() ? std::stod(*(option + 1)) : 0;
}

TEST(GoldenTraceTest, TheSeededBotGameWritesTheKeptTrace) {
  // Debian's arm64 Box2D is built with fused multiply-adds, so under the emulator a long game
  // departs from the x86-64 one after some 40 s of play: the golden game is the native one's.
  if (!EmulatorWords().empty()) GTEST_SKIP() << "the golden game is kept for the native build";
  const GoldenTrace golden = GoldenTrace::Read(METEORS_GOLDEN_TRACE);
  TempDir scratch;

  const MeteorsRun run = golden.Play(scratch / "data", scratch / "trace.jsonl");

  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto mismatch =
      golden.Mismatch(ReadWholeFile(scratch / "trace.jsonl"), METEORS_GOLDEN_TRACE_OUTPUT);
  EXPECT_FALSE(mismatch) << "the game behaves differently: " << mismatch.value_or("");
}

struct MismatchCase {
  const char* name;
  const char* trace;
  const char* shown;
};

class GoldenTraceMismatchTest : public ::testing::TestWithParam<MismatchCase> {};

TEST_P(GoldenTraceMismatchTest, AnotherTraceIsWrittenOutAndItsFirstDepartureShown) {
  TempDir folder;
  const auto file = folder / "golden.txt";
  std::ofstream(file) << "arguments: --headless\nhash: 0\n";
  GoldenTrace::Read(file).Keep("a\nb\nc\n");
  // Read again from disk, so that the comparison runs against what Keep wrote and not against the
  // placeholder hash.
  const GoldenTrace golden = GoldenTrace::Read(file);
  ASSERT_FALSE(golden.Mismatch("a\nb\nc\n", folder / "kept.jsonl")) << "the kept trace matches";

  const auto mismatch = golden.Mismatch(GetParam().trace, folder / "kept.jsonl");

  ASSERT_TRUE(mismatch);
  EXPECT_THAT(*mismatch, ::testing::HasSubstr(GetParam().shown));
  EXPECT_THAT(*mismatch, ::testing::HasSubstr((folder / "kept.jsonl").string()));
  // The message quotes one record, while the file must hold the whole differing trace.
  EXPECT_EQ(ReadWholeFile(folder / "kept.jsonl"), GetParam().trace);
}

// Records count from 1: in the first case "a" agrees and "B" stands where "b" was, so record 2 is
// named. The last case has three equal records, and only the hash of the whole text tells it
// apart.
INSTANTIATE_TEST_SUITE_P(
    Traces, GoldenTraceMismatchTest,
    ::testing::Values(
        MismatchCase{"ARecordChanged", "a\nB\nc\n", "(3 records) at record 2, now:\nB\n"},
        MismatchCase{"TheLastRecordLost", "a\nb\n", "ends after record 2 of the golden 3"},
        MismatchCase{"ARecordAdded", "a\nb\nc\nd\n", "at record 4, now:\nd\n"},
        MismatchCase{"TheSameRecordsWithoutTheLastLineEnd", "a\nb\nc",
                     "has the golden records but not the golden hash"}),
    CaseName());

// The game guards the level only while it goes through all of it.
TEST(GoldenTraceTest, TheGameThrowsScoresAndLoses) {
  const GoldenTrace golden = GoldenTrace::Read(METEORS_GOLDEN_TRACE);
  TempDir scratch;

  const MeteorsRun run = golden.Play(scratch / "data", scratch / "trace.jsonl");

  ASSERT_EQ(run.exitCode, 0) << run.err;
  bool thrown = false;
  long long best = 0;
  nlohmann::json last;
  std::ifstream trace(scratch / "trace.jsonl");
  for (std::string line; std::getline(trace, line);) {
    nlohmann::json record = nlohmann::json::parse(line);
    if (record.value("event", "") == "store" && record["key"] == "Highscore") {
      best = record["value"].get<long long>();
    }
    // Event records carry no frame, so the last one kept is always a frame record.
    if (!record.contains("frame")) continue;
    for (const nlohmann::json& object : record["objects"]) {
      thrown |= object["layer"] == "Thrown_Meteor";
    }
    // Moved only after its objects have been looked through, as the move empties the record.
    last = std::move(record);
  }
  EXPECT_TRUE(thrown) << "the bot throws a meteor";
  EXPECT_GT(best, 0) << "broken meteors raise the stored best score";
  // Stays null when the trace has no frame record, and the reads below need an object.
  ASSERT_TRUE(last.is_object());
  EXPECT_EQ(last["timeScale"].get<double>(), 0) << "the level is lost and frozen";
  // Frame numbers become seconds here: frame 3000 stands for 50 s.
  EXPECT_LT(last["frame"].get<long>() * kFrameSeconds, CapSeconds(golden))
      << "the bot ends the run after the game-over menu, before the cap";
}

}  // namespace
}  // namespace meteors
