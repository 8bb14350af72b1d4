/*
 * Checks that SettingsStore::SetAll writes its entries as one unit: all of them, or none when one
 * is refused or the process dies. The tests compare what the listener was told with what a second
 * store reads from the same folder after the first is gone. SQLite triggers force the refusal, and
 * a forked child killed with SIGKILL stands for the sudden death.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/log_capture.h"
#include "platform/storage/raw_settings_file.h"
#include "platform/storage/settings_store.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace meteors::testing {
namespace {

using namespace std::string_literals;
using Write = std::pair<std::string, SettingsStore::Value>;

const std::string kFile(SettingsStore::kFileName);

// The listener keeps a reference to `writes`, so the vector must exist whenever the store writes.
void RecordWrites(SettingsStore& store, std::vector<Write>& writes) {
  store.SetWriteListener([&writes](std::string_view key, const SettingsStore::Value& value) {
    writes.emplace_back(std::string(key), value);
  });
}

TEST(SettingsStoreSetAllTest, StoresEveryEntryAndReportsEachAfterTheCommitInOrder) {
  TempDir folder;
  std::vector<Write> writes;
  {
    SettingsStore store(folder.Path());
    store.SetInt("Stars", 100);
    // Starts after Stars is set to 100, so that write is not in the list.
    RecordWrites(store, writes);
    // Covers a new key, an existing one and a key given twice. The later "Night Theme" wins in the
    // file, yet both writes are reported.
    const std::array<SettingsStore::Entry, 4> entries{{{"Snow Theme", 1},
                                                       {"Stars", 0},
                                                       {"Current Theme", "Snow Theme"s},
                                                       {"Current Theme", "Night Theme"s}}};

    EXPECT_TRUE(store.SetAll(entries));
  }

  SettingsStore reopened(folder.Path());
  EXPECT_EQ(reopened.GetInt("Snow Theme"), 1);
  EXPECT_EQ(reopened.GetInt("Stars"), 0);
  EXPECT_EQ(reopened.GetString("Current Theme"), "Night Theme");
  const std::vector<Write> expected{{"Snow Theme", 1},
                                    {"Stars", 0},
                                    {"Current Theme", "Snow Theme"s},
                                    {"Current Theme", "Night Theme"s}};
  EXPECT_EQ(writes, expected);
}

struct RefusedCase {
  std::string name;
  std::string refusedKey;
};

class SettingsStoreRefusedSetAllTest : public ::testing::TestWithParam<RefusedCase> {};

// The file itself refuses one key, as a trigger of a hand-edited file can.
TEST_P(SettingsStoreRefusedSetAllTest, LeavesEveryKeyAsItWasAndReportsNothing) {
  TempDir folder;
  // The temporary store is gone at the end of this statement, before the raw connection adds its
  // triggers.
  SettingsStore(folder.Path()).SetInt("Stars", 100);
  {
    RawSettingsFile raw(folder.Path() / kFile);
    // Snow Theme is a new row and Stars an existing one, so both kinds of write need a trigger.
    for (const char* when : {"INSERT", "UPDATE"}) {
      raw.Execute("CREATE TRIGGER refuse_" + std::string(when) + " BEFORE " + when +
                  " ON settings WHEN NEW.key = '" + GetParam().refusedKey +
                  "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
  }
  {
    SettingsStore store(folder.Path());
    std::vector<Write> writes;
    RecordWrites(store, writes);
    LogCapture log;
    // With Stars refused, Snow Theme comes before it and must be taken back as well.
    const std::array<SettingsStore::Entry, 2> entries{{{"Snow Theme", 1}, {"Stars", 0}}};

    EXPECT_FALSE(store.SetAll(entries));

    EXPECT_FALSE(store.HasKey("Snow Theme"));
    EXPECT_EQ(store.GetInt("Stars"), 100);
    EXPECT_TRUE(writes.empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find('"' + GetParam().refusedKey + '"'), std::string::npos)
        << log.Lines()[0].text;
  }
  SettingsStore reopened(folder.Path());
  EXPECT_FALSE(reopened.HasKey("Snow Theme"));
  EXPECT_EQ(reopened.GetInt("Stars"), 100);
}

INSTANTIATE_TEST_SUITE_P(Entries, SettingsStoreRefusedSetAllTest,
                         ::testing::Values(RefusedCase{"TheFirstEntry", "Snow Theme"},
                                           RefusedCase{"TheLastEntry", "Stars"}),
                         CaseName());

// A child buys item after item, each one a flag and a lower balance in one SetAll, and is
// killed wherever it happens to be. Whatever survives must be a whole number of purchases.
TEST(SettingsStoreSetAllTest, AGameKilledInTheMiddleKeepsEachSetOfWritesWholeOrNotAtAll) {
  constexpr int kStartingStars = 1000000;
  constexpr int kReportsBeforeKill = 60;
  TempDir folder;
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    SettingsStore store(folder.Path());
    // Each _exit code marks one failure, which the parent's status check prints, and _exit keeps
    // the child from running the parent's gtest cleanup.
    if (!store.IsPersistent()) _exit(2);
    for (int index = 1;; ++index) {
      const std::string item = "item " + std::to_string(index);
      const std::array<SettingsStore::Entry, 2> purchase{
          {{item, 1}, {"Stars", kStartingStars - index}}};
      if (!store.SetAll(purchase)) _exit(3);
      // Reported only after SetAll has returned, so each number the parent reads stands for a
      // finished purchase.
      if (write(ends[1], &index, sizeof index) != sizeof index) _exit(4);
    }
  }
  // Without this the parent would hold a write end itself, and the read loop would never see the
  // end of the pipe once the child is dead.
  close(ends[1]);
  int reported = 0;
  int index = 0;
  // Goes on after the kill to drain reports already in the pipe, so `reported` can end above 60.
  while (read(ends[0], &index, sizeof index) == sizeof index) {
    reported = index;
    if (reported == kReportsBeforeKill) kill(child, SIGKILL);
  }
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

  SettingsStore reopened(folder.Path());
  // The balance tells the number of purchases: 999940 stars left means 60 bought. It can exceed
  // `reported` when the kill falls between a commit and its report. The flag of the last purchase
  // must then be there and the next one's absent, or a purchase was split.
  const int bought = kStartingStars - reopened.GetInt("Stars");
  EXPECT_GE(bought, reported);
  EXPECT_EQ(reopened.GetInt("item " + std::to_string(bought)), 1);
  EXPECT_FALSE(reopened.HasKey("item " + std::to_string(bought + 1)));
}

}  // namespace
}  // namespace meteors::testing
