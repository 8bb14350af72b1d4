#include "platform/storage/log_flusher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace meteors::testing {
namespace {

class LogFlusherTest : public ::testing::Test {
 protected:
  // A flusher of a log file that exists, or nullptr with the reason in `error_`.
  std::unique_ptr<LogFlusher> StartOnALog() {
    const std::filesystem::path log = folder_.Path() / "settings.sqlite3-wal";
    std::ofstream(log) << "frames";
    return LogFlusher::Start(log, error_);
  }

  TempDir folder_;
  std::string error_;
};

TEST_F(LogFlusherTest, ACommitIsSyncedByItsThreadWithoutBeingAsked) {
  std::unique_ptr<LogFlusher> flusher = StartOnALog();
  ASSERT_TRUE(flusher) << error_;

  flusher->Committed();
  EXPECT_TRUE(flusher->Pending());
  // Only that it happens is checked, with room for a slow machine, never how soon.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (flusher->Pending() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(LogFlusher::kSyncInterval / 5);
  }
  EXPECT_FALSE(flusher->Pending());
}

TEST_F(LogFlusherTest, SyncNowCoversEveryCommitSoFar) {
  std::unique_ptr<LogFlusher> flusher = StartOnALog();
  ASSERT_TRUE(flusher) << error_;

  flusher->Committed();
  flusher->Committed();
  EXPECT_TRUE(flusher->SyncNow());
  EXPECT_FALSE(flusher->Pending());
}

TEST_F(LogFlusherTest, AMissingLogFileGivesTheReason) {
  EXPECT_FALSE(LogFlusher::Start(folder_.Path() / "missing-wal", error_));
  EXPECT_NE(error_.find("No such file"), std::string::npos) << error_;
}

}  // namespace
}  // namespace meteors::testing
