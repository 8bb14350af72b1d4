#include "platform/storage/log_flusher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace meteors::testing {
namespace {

TEST(LogFlusherTest, ACommitIsSyncedByItsThreadWithoutBeingAsked) {
  TempDir folder;
  const std::filesystem::path log = folder.Path() / "settings.sqlite3-wal";
  std::ofstream(log) << "frames";
  std::string error;
  std::unique_ptr<LogFlusher> flusher = LogFlusher::Start(log, error);
  ASSERT_TRUE(flusher) << error;

  flusher->Committed();
  EXPECT_TRUE(flusher->Pending());
  // Only that it happens is checked, with room for a slow machine, never how soon.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (flusher->Pending() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(LogFlusher::kSyncDelay / 5);
  }
  EXPECT_FALSE(flusher->Pending());
}

TEST(LogFlusherTest, SyncNowCoversEveryCommitSoFar) {
  TempDir folder;
  const std::filesystem::path log = folder.Path() / "settings.sqlite3-wal";
  std::ofstream(log) << "frames";
  std::string error;
  std::unique_ptr<LogFlusher> flusher = LogFlusher::Start(log, error);
  ASSERT_TRUE(flusher) << error;

  flusher->Committed();
  flusher->Committed();
  EXPECT_TRUE(flusher->SyncNow());
  EXPECT_FALSE(flusher->Pending());
}

TEST(LogFlusherTest, AMissingLogFileGivesTheReason) {
  TempDir folder;
  std::string error;
  EXPECT_FALSE(LogFlusher::Start(folder.Path() / "missing-wal", error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
}  // namespace meteors::testing
