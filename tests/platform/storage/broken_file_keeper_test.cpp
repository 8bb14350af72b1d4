/*
 * Checks that a broken settings file is moved aside together with its SQLite companion files,
 * under a name made from the time. The time is passed in, so the tests can expect exact names.
 * Files get short distinct texts, which show where each one went and that older kept files were
 * not overwritten.
 */
#include "platform/storage/broken_file_keeper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

namespace meteors::testing {
namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;

// 2024-01-02 03:04:05 UTC.
const std::chrono::system_clock::time_point kWhen =
    sys_days{std::chrono::year{2024} / 1 / 2} + 3h + 4min + 5s;

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as "", which differs from each text the tests expect.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The companion's suffix stays at the very end, after the timestamp, because SQLite looks for a
// log under the database's full name plus "-wal".
TEST(BrokenFileKeeperTest, MovesTheFileAndItsCompanionsUnderOneTimestampedName) {
  TempDir folder;
  const std::filesystem::path file = folder.Path() / "settings.sqlite3";
  WriteFile(file, "main");
  WriteFile(folder.Path() / "settings.sqlite3-wal", "log");
  WriteFile(folder.Path() / "settings.sqlite3-shm", "index");

  std::string error;
  const auto kept = BrokenFileKeeper::KeepAside(file, kWhen, error);

  ASSERT_TRUE(kept) << error;
  const std::filesystem::path expected = folder.Path() / "settings.sqlite3.broken-20240102-030405";
  EXPECT_EQ(*kept, expected);
  EXPECT_EQ(ReadFile(expected), "main");
  EXPECT_EQ(ReadFile(folder.Path() / "settings.sqlite3.broken-20240102-030405-wal"), "log");
  EXPECT_EQ(ReadFile(folder.Path() / "settings.sqlite3.broken-20240102-030405-shm"), "index");
  for (const char* left : {"settings.sqlite3", "settings.sqlite3-wal", "settings.sqlite3-shm"}) {
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / left)) << left;
  }
}

// A name counts as taken when the file or any companion of it exists, so a kept file
// never lands beside another kept file's log.
TEST(BrokenFileKeeperTest, CountsUpWhileTheNameOrACompanionOfItIsTaken) {
  TempDir folder;
  const std::filesystem::path file = folder.Path() / "settings.sqlite3";
  const std::string base = (folder.Path() / "settings.sqlite3.broken-20240102-030405").string();
  WriteFile(base, "older");
  // Only a journal exists under "-2", with no main file. The plain name is taken by "older" and
  // "-2" by this journal, so the new file gets "-3".
  WriteFile(base + "-2-journal", "older journal");
  WriteFile(file, "newest");

  std::string error;
  const auto kept = BrokenFileKeeper::KeepAside(file, kWhen, error);

  ASSERT_TRUE(kept) << error;
  EXPECT_EQ(kept->string(), base + "-3");
  EXPECT_EQ(ReadFile(*kept), "newest");
  EXPECT_EQ(ReadFile(base), "older");
  EXPECT_EQ(ReadFile(base + "-2-journal"), "older journal");
}

TEST(BrokenFileKeeperTest, AMissingFileIsReportedAndNothingIsCreated) {
  TempDir folder;
  std::string error;

  // The path is inside an empty folder, so there is nothing to move; the result is empty and the
  // reason goes into `error`.
  EXPECT_FALSE(BrokenFileKeeper::KeepAside(folder.Path() / "settings.sqlite3", kWhen, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
}  // namespace meteors::testing
