#include "platform/storage/flush_deadline.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace meteors::testing {
namespace {

using namespace std::chrono_literals;
using Clock = FlushDeadline::Clock;

constexpr auto kDelay = 250ms;

// A commit at a time in milliseconds, or the start of a sync when `sync` is set.
struct Step {
  int ms = 0;
  bool sync = false;
};

struct DeadlineCase {
  std::string name;
  std::vector<Step> steps;
  // Milliseconds; nullopt when no sync is due.
  std::optional<int> due;
};

void PrintTo(const DeadlineCase& deadline, std::ostream* out) { *out << deadline.name; }

class FlushDeadlineTest : public ::testing::TestWithParam<DeadlineCase> {};

TEST_P(FlushDeadlineTest, TheNextSyncIsDueOneDelayAfterTheFirstUncoveredCommit) {
  const Clock::time_point start{};
  FlushDeadline deadline(kDelay);
  for (const Step& step : GetParam().steps) {
    if (step.sync) {
      deadline.SyncStarted();
    } else {
      deadline.Committed(start + std::chrono::milliseconds(step.ms));
    }
  }
  const std::optional<Clock::time_point> expected =
      GetParam().due ? std::optional(start + std::chrono::milliseconds(*GetParam().due))
                     : std::nullopt;
  EXPECT_EQ(deadline.Due(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Commits, FlushDeadlineTest,
    ::testing::Values(DeadlineCase{"NothingCommitted", {}, std::nullopt},
                      DeadlineCase{"OneCommit", {{40}}, 290},
                      // A steady stream of writes must not put the sync off for ever.
                      DeadlineCase{"LaterCommitsJoinTheFirstOnesSync", {{0}, {100}, {240}}, 250},
                      DeadlineCase{"ASyncCoversEveryCommitBeforeIt", {{0}, {100}, {0, true}},
                                   std::nullopt},
                      DeadlineCase{"ACommitDuringASyncGetsADeadlineOfItsOwn",
                                   {{0}, {250, true}, {260}, {400}},
                                   510}),
    CaseName());

}  // namespace
}  // namespace meteors::testing
