/*
 * Exercises a key-value settings store against a real SQLite file: typed reads and writes,
 * persistence, unusable files, locking and survival of a killed process. Tests that look behind
 * the store's interface read the same file through RawSettingsFile, usually once the store's block
 * has ended, because an open store keeps its file locked. Tests that count error lines start the
 * log capture before the step expected to log. Crash tests run the store in a forked child that
 * reports finished writes through a pipe, and the parent then reopens the folder and compares.
 */
#include "platform/storage/settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/log_capture.h"
#include "platform/storage/forked_child.h"
#include "platform/storage/permissions_apply.h"
#include "platform/storage/raw_settings_file.h"
#include "platform/storage/settings_folder.h"
#include "support/case_name.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"

namespace meteors::testing {
namespace {

using namespace std::string_literals;

const std::string kFile(SettingsStore::kFileName);

// A path that cannot be opened gives an empty string. The broken-file test relies on this for a
// missing "-wal" file: nothing before equals nothing after.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// are readable on the next line of the caller.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Identity of a directory entry: a rename keeps it, a copy or a rewrite in place would not
// matter to it, so the bytes are compared separately.
std::pair<dev_t, ino_t> Identity(const std::filesystem::path& path) {
  struct stat info {};
  // lstat does not follow a symbolic link, so the entry itself is identified. A missing entry
  // gives {0, 0}, and two missing entries would compare equal, so callers check existence
  // separately.
  if (lstat(path.c_str(), &info) != 0) return {0, 0};
  return {info.st_dev, info.st_ino};
}

// The store closes on return, which releases its lock, so callers can change the mode of the file,
// damage it or open it again straight away.
void WriteSampleStore(const std::filesystem::path& folder) {
  SettingsStore store(folder);
  store.SetInt("Stars", 40);
  store.SetString("Current Theme", "Snow Theme");
}

TEST(SettingsStoreTest, ValuesRoundTripAndAbsentKeysReadAsDefaults) {
  TempDir folder;
  SettingsStore store(folder.Path());

  EXPECT_FALSE(store.HasKey("Highscore"));
  EXPECT_EQ(store.GetInt("Highscore"), 0);
  EXPECT_EQ(store.GetString("Current Theme"), "");

  // 0 is also what an absent key reads as, so HasKey is what shows that it was stored. The two
  // limits check that the full range of int survives.
  for (int value :
       {0, 1, -1, 900, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    store.SetInt("Highscore", value);
    EXPECT_TRUE(store.HasKey("Highscore"));
    EXPECT_EQ(store.GetInt("Highscore"), value);
  }
  // The s suffix keeps the length of each literal: "nul\0inside"s has 10 bytes, while a plain
  // literal turned into a string would stop after "nul". The empty string, like 0 above, is told
  // from an absent key by HasKey alone.
  for (const std::string& value :
       {"City Theme"s, ""s, "عربي"s, "line\nbreak"s, "nul\0inside"s, std::string(100000, 'x')}) {
    store.SetString("Current Theme", value);
    EXPECT_TRUE(store.HasKey("Current Theme"));
    EXPECT_EQ(store.GetString("Current Theme"), value);
  }
}

TEST(SettingsStoreTest, KeysAreDataNeverSql) {
  // Besides quotes and SQL fragments the list has a parameter name, the LIKE wildcards, the empty
  // key, outer blanks and a pair that differs in case alone. Each must stay a separate row.
  const std::vector<std::string> keys = {
      "Tutorial Check",
      "it's",
      "\"quoted\"",
      "'; DROP TABLE settings; --",
      "x' OR '1'='1",
      "Robert'); DELETE FROM settings WHERE ('1'='1",
      "?1",
      "%",
      "_",
      "",
      "  padded  ",
      "Stars",
      "stars",
      "اللغة",
  };
  TempDir folder;
  {
    SettingsStore store(folder.Path());
    // All keys are written before any is read, so two that were taken for the same one would show
    // the later number: "Stars" gets 12 and "stars" 13, and ignoring case would give 13 for both.
    // The + 1 keeps 0, the reading of an absent key, out of the values.
    for (std::size_t i = 0; i < keys.size(); ++i) {
      store.SetInt(keys[i], static_cast<int>(i) + 1);
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(store.GetInt(keys[i]), static_cast<int>(i) + 1) << keys[i];
    }
    // Neither key was written. "x" begins one of the stored keys and "Stars " adds a blank to
    // another, so a match by prefix or by trimmed text would find them.
    EXPECT_FALSE(store.HasKey("x"));
    EXPECT_FALSE(store.HasKey("Stars "));
  }
  // Fourteen rows for fourteen keys shows that none was merged or deleted and that the table
  // outlived the DROP and DELETE texts.
  RawSettingsFile raw(folder.Path() / kFile);
  EXPECT_EQ(raw.Query("SELECT count(*) FROM settings"), std::to_string(keys.size()));
}

TEST(SettingsStoreTest, IntegersAreStoredAsIntegerAndStringsAsText) {
  TempDir folder;
  {
    SettingsStore store(folder.Path());
    store.SetInt("Stars", 40);
    // Digits given as a string have to stay text. A value column with numeric affinity would make
    // SQLite turn "42" into an integer.
    store.SetString("Current Meteor", "42");
    // The second write to the same key changes the type along with the value, so the row must not
    // keep the integer type of the first.
    store.SetInt("Changes", 1);
    store.SetString("Changes", "now a text");
  }
  RawSettingsFile raw(folder.Path() / kFile);
  // The key is pasted into the statement unescaped, which works here because none of the three
  // keys contains a single quote.
  const auto typeOf = [&raw](const std::string& key) {
    return raw.Query("SELECT typeof(value) FROM settings WHERE key = '" + key + "'");
  };
  EXPECT_EQ(typeOf("Stars"), "integer");
  EXPECT_EQ(typeOf("Current Meteor"), "text");
  EXPECT_EQ(typeOf("Changes"), "text");
  EXPECT_EQ(raw.Query("SELECT value FROM settings WHERE key = 'Changes'"), "now a text");
}

TEST(SettingsStoreTest, AStringReadAsAnIntegerCountsOnlyWhenItIsAWholeDecimalInteger) {
  // A leading minus and leading zeros are accepted; a plus sign, blanks, a fraction, a hexadecimal
  // prefix or trailing letters make the whole text count as 0. Range matters too: 2147483647 is
  // the largest int, and 2147483648 reads as 0, neither clamped nor wrapped.
  const std::vector<std::pair<std::string, int>> cases = {
      {"42", 42},  {"-7", -7},        {"007", 7}, {"2147483647", 2147483647},
      {" 42", 0},  {"42 ", 0},        {"4.5", 0}, {"+1", 0},
      {"", 0},     {"12abc", 0},      {"abc", 0}, {"99999999999", 0},
      {"0x10", 0}, {"2147483648", 0},
  };
  SettingsStore store = SettingsStore::InMemory();
  for (const auto& [text, expected] : cases) {
    store.SetString("key", text);
    EXPECT_EQ(store.GetInt("key"), expected) << '"' << text << '"';
  }
}

TEST(SettingsStoreTest, AnIntegerReadAsAStringIsItsDecimalText) {
  SettingsStore store = SettingsStore::InMemory();
  // The smallest int is included because its digits have no positive counterpart in int, which
  // trips conversions that negate first.
  for (int value : {0, -7, 900, std::numeric_limits<int>::min()}) {
    store.SetInt("key", value);
    EXPECT_EQ(store.GetString("key"), std::to_string(value));
  }
}

// Types the store never writes can only come from a hand-edited file.
TEST(SettingsStoreTest, ValuesOfOtherTypesArePresentAndReadAsDefaults) {
  struct Case {
    // An SQL literal, pasted as it is into the INSERT below, so it decides the storage type of the
    // row.
    std::string sql;
    int asInt;
    std::string asString;
  };
  // The two long numbers fit SQLite's 64-bit integers but not an int, so they read as 0 through
  // GetInt while GetString still gives their digits. The real, the NULL and the blob give the
  // default both ways.
  const std::vector<Case> cases = {
      {"2.5", 0, ""},
      {"NULL", 0, ""},
      {"x'00ff'", 0, ""},
      {"99999999999", 0, "99999999999"},
      {"-99999999999", 0, "-99999999999"},
  };
  TempDir folder;
  WriteSampleStore(folder.Path());
  {
    // The block closes the raw connection before the store opens, so the two do not contend for
    // the file.
    RawSettingsFile raw(folder.Path() / kFile);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      raw.Execute("INSERT INTO settings VALUES('edited " + std::to_string(i) + "', " +
                  cases[i].sql + ")");
    }
  }
  SettingsStore store(folder.Path());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string key = "edited " + std::to_string(i);
    // Presence depends on the row, not on its value: even the row holding NULL counts as a key
    // that exists.
    EXPECT_TRUE(store.HasKey(key)) << cases[i].sql;
    EXPECT_EQ(store.GetInt(key), cases[i].asInt) << cases[i].sql;
    EXPECT_EQ(store.GetString(key), cases[i].asString) << cases[i].sql;
  }
}

TEST(SettingsStoreTest, ValuesPersistAcrossReopeningInAFolderCreatedWhenMissing) {
  TempDir scratch;
  // Neither "deep" nor "meteors" exists yet, so the store has to create more than one level.
  const std::filesystem::path folder = scratch.Path() / "deep" / "meteors";
  LogCapture log;
  {
    SettingsStore store(folder);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.FilePath(), folder / kFile);
    store.SetInt("Highscore", 900);
    store.SetString("Current Theme", "Snow Theme");
    // A second write to a key replaces the first, and the reopened store must show 901, not 900.
    store.SetInt("Highscore", 901);
  }
  SettingsStore reopened(folder);
  EXPECT_EQ(reopened.GetInt("Highscore"), 901);
  EXPECT_EQ(reopened.GetString("Current Theme"), "Snow Theme");
  // Creating the folder and a new file is the normal first start, so it must not log an error or
  // leave a file set aside.
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_FALSE(KeptFile(folder));
}

// Folds the table into one string, with the rows sorted by key in the inner SELECT, so that a
// single comparison covers every key and value.
const std::string kAllValues =
    "SELECT group_concat(key || '=' || value, ', ') FROM (SELECT * FROM settings ORDER BY key)";

TEST(SettingsStoreTest, FlushPutsEveryWriteIntoTheFileItself) {
  TempDir folder;
  const std::filesystem::path file = folder.Path() / kFile;
  SettingsStore store(folder.Path());
  store.SetInt("Highscore", 900);
  store.SetString("Current Theme", "Snow Theme");
  // Before a flush the writes are in the write-ahead log alone, so the main file read without its
  // log shows none of them. This also proves that the checks below can fail.
  EXPECT_EQ(RawSettingsFile::QueryMainFileAlone(file, kAllValues), "");

  store.Flush();
  EXPECT_EQ(RawSettingsFile::QueryMainFileAlone(file, kAllValues),
            "Current Theme=Snow Theme, Highscore=900");

  // The log started afresh at the first flush; the next one copies it just the same.
  store.SetInt("Highscore", 901);
  store.Flush();
  EXPECT_EQ(RawSettingsFile::QueryMainFileAlone(file, kAllValues),
            "Current Theme=Snow Theme, Highscore=901");
  // Reading through the store after a flush shows that the connection still works once its log has
  // been copied.
  EXPECT_EQ(store.GetInt("Highscore"), 901);
}

// There is no call to Flush here: the end of the block destroys the store, and that alone has to
// bring the log into the main file.
TEST(SettingsStoreTest, ClosingTheStorePutsEveryWriteIntoTheFileItself) {
  TempDir folder;
  {
    SettingsStore store(folder.Path());
    store.SetInt("Highscore", 900);
    store.SetString("Current Theme", "Snow Theme");
  }
  EXPECT_EQ(RawSettingsFile::QueryMainFileAlone(folder.Path() / kFile, kAllValues),
            "Current Theme=Snow Theme, Highscore=900");
}

TEST(SettingsStoreTest, TheWriteListenerSeesEachWriteWithItsTypedValue) {
  SettingsStore store = SettingsStore::InMemory();
  std::vector<std::pair<std::string, SettingsStore::Value>> writes;
  store.SetWriteListener([&writes](std::string_view key, const SettingsStore::Value& value) {
    // The key arrives as a view, so it is copied into a string that outlives the call.
    writes.emplace_back(std::string(key), value);
  });

  store.SetInt("Stars", 3);
  store.SetString("Current Theme", "City Theme");
  // Writing the same value again still counts as a write and is reported, while the two reads
  // after it are not: three entries in all.
  store.SetInt("Stars", 3);
  store.GetInt("Stars");
  store.HasKey("Stars");

  const std::vector<std::pair<std::string, SettingsStore::Value>> expected = {
      {"Stars", 3}, {"Current Theme", "City Theme"s}, {"Stars", 3}};
  EXPECT_EQ(writes, expected);

  // A null listener ends the reporting. The write of 4 goes through without a call, so the list
  // keeps its three entries.
  store.SetWriteListener(nullptr);
  store.SetInt("Stars", 4);
  EXPECT_EQ(writes.size(), expected.size());
}

// The file refuses one value, as a trigger of a hand-edited file can.
TEST(SettingsStoreTest, AFailedWriteIsLoggedByKeyKeepsTheOldValueAndIsNotReported) {
  TempDir folder;
  // The key has to exist already, because the trigger fires on UPDATE and not on a first INSERT.
  // The store is a temporary, closed before the raw connection opens the file.
  SettingsStore(folder.Path()).SetInt("Stars", 40);
  RawSettingsFile(folder.Path() / kFile)
      .Execute(
          "CREATE TRIGGER refuse BEFORE UPDATE ON settings WHEN NEW.value = 'secret value' "
          "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  SettingsStore store(folder.Path());
  int reported = 0;
  store.SetWriteListener(
      [&reported](std::string_view, const SettingsStore::Value&) { ++reported; });
  LogCapture log;

  store.SetString("Stars", "secret value");

  EXPECT_EQ(store.GetInt("Stars"), 40);
  EXPECT_EQ(reported, 0);
  const std::vector<std::string> errors = log.Errors();
  ASSERT_EQ(errors.size(), 1u);
  // The line must name the key, to be of use, but not the value, which may be private to the
  // player.
  EXPECT_NE(errors[0].find("\"Stars\""), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0].find("secret value"), std::string::npos) << errors[0];
  // One refused write does not put the store out of action: another value passes the trigger, is
  // stored and brings the count of reports to 1.
  store.SetInt("Stars", 42);
  EXPECT_EQ(store.GetInt("Stars"), 42);
  EXPECT_EQ(reported, 1);
}

// One way for the settings path to be unusable. The function gets the path in an empty folder and
// must leave an entry there, since the test compares that entry with the one set aside.
struct BrokenCase {
  std::string name;
  std::function<void(const std::filesystem::path& file)> make;
  // Made unreadable once written, the permission binding root too.
  bool unreadable = false;
};

// GoogleTest finds this by the parameter's type and prints the name in messages; without it the
// struct would be shown as raw bytes.
void PrintTo(const BrokenCase& broken, std::ostream* out) { *out << broken.name; }

class BrokenSettingsFileTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSettingsFileTest, IsKeptAsideWithOneLogLineAndAFreshStoreStarts) {
  TempDir folder;
  const std::filesystem::path file = folder.Path() / kFile;
  GetParam().make(file);
  // Identity, bytes and log are recorded before the store sees the file. The bytes are read before
  // the mode drops to 0, after which they could no longer be read.
  const auto identity = Identity(file);
  const bool regular = std::filesystem::is_regular_file(file);
  if (regular) chmod(file.c_str(), 0600);
  const std::string bytes = regular ? ReadFile(file) : "";
  const std::string walBytes = ReadFile(file.string() + "-wal");
  if (GetParam().unreadable) chmod(file.c_str(), 0);

  LogCapture log;
  {
    // Declared before the store and so destroyed after it: the restricted rights cover opening,
    // playing and closing, and are gone when the checks below read the files.
    std::optional<PermissionsApply> permissions;
    if (GetParam().unreadable) permissions.emplace();
    SettingsStore store(folder.Path());
    EXPECT_TRUE(store.IsPersistent());
    // Several cases hold a "Stars" entry in the old file. The fresh store must start without it,
    // or the later 7 would prove little.
    EXPECT_FALSE(store.HasKey("Stars"));
    store.SetInt("Stars", 7);
    EXPECT_EQ(store.GetInt("Stars"), 7);
  }

  const std::optional<std::filesystem::path> kept = KeptFile(folder.Path());
  ASSERT_TRUE(kept);
  // The same device and inode mean the entry was renamed, not copied. For the folder case this is
  // the check of the entry itself, as it has no bytes to compare.
  EXPECT_EQ(Identity(*kept), identity);
  if (regular) {
    // The unreadable case still has mode 0 under its new name, so reading is allowed again first.
    chmod(kept->c_str(), 0600);
    EXPECT_EQ(ReadFile(*kept), bytes);
  }
  // A log belongs to its database, so it has to move along under the matching name. Without a log
  // both sides are empty.
  EXPECT_EQ(ReadFile(kept->string() + "-wal"), walBytes);

  const std::vector<std::string> errors = log.Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(kept->string()), std::string::npos) << errors[0];

  // The fresh file must be a sound one: reopening it finds 7 and adds no second line to the
  // capture, which is still running.
  SettingsStore reopened(folder.Path());
  EXPECT_EQ(reopened.GetInt("Stars"), 7);
  EXPECT_EQ(log.Errors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSettingsFileTest,
    ::testing::Values(
        BrokenCase{"NotADatabaseWithALog",
                   [](const std::filesystem::path& file) {
                     // The text does not begin as an SQLite file does, and the log beside it is
                     // just as foreign, so the pair can be checked to stay together.
                     WriteFile(file, std::string(200, '#') + " these are not settings\n");
                     WriteFile(file.string() + "-wal", "nor is this a log");
                   }},
        BrokenCase{"DamagedDatabase",
                   [](const std::filesystem::path& file) {
                     WriteSampleStore(file.parent_path());
                     const std::string original = ReadFile(file);
                     // Page 1 stays intact, so SQLite opens the file and finds the damage
                     // in the pages of the settings table.
                     std::string damaged = original.substr(0, 4096);
                     // The length stays the same, so the page count in the header still fits: if
                     // the original has 12288 bytes, 4096 are kept and 8192 become 0xff.
                     damaged.resize(original.size(), '\xff');
                     WriteFile(file, damaged);
                   }},
        BrokenCase{"ForeignTableShapeWithAnUncopiedLog",
                   [](const std::filesystem::path& file) {
                     RawSettingsFile raw(file);
                     raw.Execute("PRAGMA journal_mode = WAL");
                     raw.Execute("CREATE TABLE settings(name, data)");
                     raw.Execute("INSERT INTO settings VALUES('Stars', 40)");
                     // SQLite normally copies the log into the file and deletes it when the last
                     // connection closes. Keeping it leaves the table and its row in the log, so
                     // losing the log would lose data.
                     raw.KeepLogOnClose();
                   }},
        BrokenCase{"ForeignTables",
                   [](const std::filesystem::path& file) {
                     // A valid database, but with another program's table and no settings table,
                     // so the store must not add its own to it.
                     RawSettingsFile(file).Execute("CREATE TABLE scores(who, points)");
                   }},
        BrokenCase{"FolderInItsPlace",
                   [](const std::filesystem::path& file) {
                     // A folder can be renamed like a file, and the entry inside makes it one that
                     // a plain remove would refuse.
                     std::filesystem::create_directory(file);
                     WriteFile(file / "inside", "kept with the folder");
                   }},
        BrokenCase{"Unreadable",
                   [](const std::filesystem::path& file) { WriteSampleStore(file.parent_path()); },
                   true}),
    CaseName());

TEST(SettingsStoreTest, AReadOnlyFileIsKeptAsideAndItsValuesMoveToTheFreshStore) {
  TempDir folder;
  const std::filesystem::path file = folder.Path() / kFile;
  WriteSampleStore(folder.Path());
  const auto identity = Identity(file);
  chmod(file.c_str(), 0444);

  LogCapture log;
  {
    // Precedes the store so that it outlasts it. Without it a test run as root would ignore the
    // 0444 mode and simply write to the file.
    const PermissionsApply permissions;
    SettingsStore store(folder.Path());

    EXPECT_EQ(store.GetInt("Stars"), 40);
    EXPECT_EQ(store.GetString("Current Theme"), "Snow Theme");
    store.SetInt("Stars", 41);
  }
  // This opening runs with normal rights again and must find the fresh file, holding the moved
  // values and the 41 written since.
  EXPECT_EQ(SettingsStore(folder.Path()).GetInt("Stars"), 41);
  const std::optional<std::filesystem::path> kept = KeptFile(folder.Path());
  ASSERT_TRUE(kept);
  EXPECT_EQ(Identity(*kept), identity);
  // One line covers both openings: the second store finds nothing left to complain about.
  EXPECT_EQ(log.Errors().size(), 1u);
}

// A lock can pass, so the file is not the store's to replace: it is left as it is, and its
// values are played with in memory.
TEST(SettingsStoreTest, AFileLockedByAnotherProgramIsLeftAloneAndItsValuesLiveInMemory) {
  TempDir folder;
  const std::filesystem::path file = folder.Path() / kFile;
  RawSettingsFile holder(file);
  holder.Execute("CREATE TABLE settings(key TEXT PRIMARY KEY, value)");
  holder.Execute("INSERT INTO settings VALUES('Stars', 40)");
  // The lock is held until the COMMIT below, so it spans the opening of the store and all its
  // reads and writes.
  holder.Execute("BEGIN EXCLUSIVE");
  const auto identity = Identity(file);

  LogCapture log;
  SettingsStore store(folder.Path());

  EXPECT_FALSE(store.IsPersistent());
  EXPECT_EQ(store.GetInt("Stars"), 40);
  store.SetInt("Stars", 2);
  EXPECT_EQ(store.GetInt("Stars"), 2);
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_FALSE(KeptFile(folder.Path()));
  EXPECT_EQ(Identity(file), identity);
  holder.Execute("COMMIT");
  // The 2 stayed in memory: the file still holds the 40 of its owner, although the store is still
  // open.
  EXPECT_EQ(holder.Query("SELECT value FROM settings WHERE key = 'Stars'"), "40");
}

// The store keeps its file to itself while it is open. A second copy of the game started
// meanwhile finds it locked: it plays in memory with the values the file holds and leaves
// the file alone.
TEST(SettingsStoreTest, ASecondStoreOnAnOpenFilePlaysInMemoryWhileTheFirstKeepsWriting) {
  TempDir folder;
  LogCapture log;
  // An optional allows the first store to be closed in the middle of the test, before the file is
  // opened again.
  std::optional<SettingsStore> first(std::in_place, folder.Path());
  first->SetInt("Stars", 40);
  {
    SettingsStore second(folder.Path());
    EXPECT_FALSE(second.IsPersistent());
    EXPECT_EQ(second.GetInt("Stars"), 40);
    second.SetInt("Stars", 2);
    EXPECT_EQ(second.GetInt("Stars"), 2);
  }
  // The first store has to go on working after the second one came and went, and must not see the
  // 2 written there.
  first->SetInt("Highscore", 900);
  EXPECT_EQ(first->GetInt("Stars"), 40);
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_FALSE(KeptFile(folder.Path()));

  first.reset();
  SettingsStore reopened(folder.Path());
  // 40 and not 2: what the second store wrote ended with it.
  EXPECT_EQ(reopened.GetInt("Stars"), 40);
  EXPECT_EQ(reopened.GetInt("Highscore"), 900);
}

TEST(SettingsStoreTest, AFolderThatCannotBeMadeLeavesTheSettingsInMemory) {
  TempDir scratch;
  // A plain file stands where a parent folder is needed. Creating a folder beneath it fails even
  // for root, so no change of permissions is required.
  WriteFile(scratch.Path() / "plain file", "");
  LogCapture log;

  SettingsStore store(scratch.Path() / "plain file" / "meteors");

  EXPECT_FALSE(store.IsPersistent());
  store.SetString("Current Theme", "Snow Theme");
  EXPECT_EQ(store.GetString("Current Theme"), "Snow Theme");
  const std::vector<std::string> errors = log.Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("plain file"), std::string::npos) << errors[0];
}

TEST(SettingsStoreTest, TheDefaultDataFolderFollowsXdgDataHomeElseTheHomeFolder) {
  struct Case {
    // Null stands for an unset variable, which is a different case from one set to the empty
    // string.
    const char* dataHome;
    std::filesystem::path expected;
  };
  // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values fall back to
  // .local/share under HOME.
  const std::vector<Case> cases = {
      {"/data/home", "/data/home/meteors"},
      {nullptr, "/home/player/.local/share/meteors"},
      {"", "/home/player/.local/share/meteors"},
      {"relative/data", "/home/player/.local/share/meteors"},
  };
  ScopedEnvironment home("HOME", "/home/player");
  for (const Case& entry : cases) {
    ScopedEnvironment dataHome("XDG_DATA_HOME", entry.dataHome);
    EXPECT_EQ(SettingsStore::DefaultDataDirectory(), entry.expected)
        << (entry.dataHome ? entry.dataHome : "(unset)");
  }
}

// Checks just the reported writes; later ones may or may not be there. A failed ASSERT leaves this
// helper alone, not the calling test, so the callers make it their last step.
void ExpectEveryReportedWriteKept(const std::filesystem::path& folder,
                                  const std::vector<int>& reports) {
  SettingsStore reopened(folder);
  for (int index : reports) {
    const std::string suffix = std::to_string(index);
    ASSERT_EQ(reopened.GetInt("count " + suffix), index) << "write " << index;
    ASSERT_EQ(reopened.GetString("name " + suffix), "value " + suffix) << "write " << index;
  }
}

// The report is sent after both writes have returned, so an index seen by the parent vouches for
// both values. On failure _exit ends the child without running the exit handlers and destructors
// it inherited from the test process.
void WriteAndReport(SettingsStore& store, int index, int pipe) {
  const std::string suffix = std::to_string(index);
  store.SetInt("count " + suffix, index);
  store.SetString("name " + suffix, "value " + suffix);
  if (write(pipe, &index, sizeof index) != sizeof index) _exit(4);
}

// The store's lock keeps other programs out; a second store of the same process that found
// the file taken must not have dropped that lock by looking at the file.
TEST(SettingsStoreTest, TheFileStaysLockedAgainstOtherProgramsAfterASecondStoreTriedIt) {
  TempDir folder;
  LogCapture log;
  SettingsStore first(folder.Path());
  first.SetInt("Stars", 40);
  { SettingsStore second(folder.Path()); }

  // The question has to come from another process: record locks belong to a process, are not
  // inherited through fork, and F_GETLK does not report those of the caller.
  const auto [reports, status] = RunChild(
      [&](int pipe) {
        const int descriptor = ::open((folder.Path() / kFile).c_str(), O_RDWR);
        // Start and length are zero, which in a record lock means from the beginning to the end of
        // the file, however far it grows.
        struct flock wholeFile {};
        wholeFile.l_type = F_WRLCK;
        wholeFile.l_whence = SEEK_SET;
        // F_GETLK takes no lock. It sets the type to F_UNLCK if the lock could be had and
        // otherwise describes the one in the way. A failed open makes fcntl fail too, which
        // reports 0 and fails the test.
        const int held = fcntl(descriptor, F_GETLK, &wholeFile) == 0 && wholeFile.l_type != F_UNLCK;
        if (write(pipe, &held, sizeof held) != sizeof held) _exit(4);
        _exit(0);
      },
      0);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], 1) << "another program could lock the settings file";
  first.SetInt("Stars", 41);
  EXPECT_EQ(first.GetInt("Stars"), 41);
}

TEST(SettingsStoreTest, AGameKilledRightAfterAWriteKeepsEveryValueWrittenBefore) {
  constexpr int kWrites = 50;
  TempDir folder;

  const auto [reports, status] = RunChild(
      [&folder](int pipe) {
        SettingsStore store(folder.Path());
        // With a store living in memory nothing could be kept. Leaving with a code makes the
        // parent's check for a signal fail and print the status.
        if (!store.IsPersistent()) _exit(2);
        for (int index = 0; index < kWrites; ++index) WriteAndReport(store, index, pipe);
        // SIGKILL cannot be caught, so neither the destructor nor a flush runs, and each write
        // must have reached the file or its log already.
        kill(getpid(), SIGKILL);
      },
      0);

  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  ASSERT_EQ(reports.size(), static_cast<std::size_t>(kWrites));
  ExpectEveryReportedWriteKept(folder.Path(), reports);
}

// The kill lands wherever the child happens to be, in a write or between two.
TEST(SettingsStoreTest, AGameKilledInTheMiddleOfWritingKeepsEveryFinishedWrite) {
  constexpr std::size_t kReportsBeforeKill = 100;
  TempDir folder;

  const auto [reports, status] = RunChild(
      [&folder](int pipe) {
        SettingsStore store(folder.Path());
        if (!store.IsPersistent()) _exit(2);
        for (int index = 0;; ++index) WriteAndReport(store, index, pipe);
      },
      kReportsBeforeKill);

  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  // More reports than the hundredth can arrive before the kill takes effect, and all of them are
  // checked.
  ASSERT_GE(reports.size(), kReportsBeforeKill);
  ExpectEveryReportedWriteKept(folder.Path(), reports);
}

struct KillCase {
  std::string name;
  // The child flushes after every this many writes; 0: never.
  int flushEvery;
  std::size_t reportsBeforeKill;
};

void PrintTo(const KillCase& kill, std::ostream* out) { *out << kill.name; }

class KilledGameTest : public ::testing::TestWithParam<KillCase> {};

// The kill lands wherever the child is: in a write, in a flush copying the log into the
// file or starting it afresh, or between two.
TEST_P(KilledGameTest, LeavesAnIntactFileWithEveryFinishedWrite) {
  const KillCase& kill = GetParam();
  TempDir folder;

  const auto [reports, status] = RunChild(
      [&folder, &kill](int pipe) {
        SettingsStore store(folder.Path());
        if (!store.IsPersistent()) _exit(2);
        for (int index = 0;; ++index) {
          WriteAndReport(store, index, pipe);
          // The first condition also guards the remainder against a zero divisor. With 3 the
          // flushes follow writes 0, 3, 6 and so on.
          if (kill.flushEvery > 0 && index % kill.flushEvery == 0) store.Flush();
        }
      },
      kill.reportsBeforeKill);

  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  // This connection is the first to open the file after the kill, so SQLite recovers the leftover
  // log here before the check. It closes at the end of the statement, ahead of the reopening
  // store.
  EXPECT_EQ(RawSettingsFile(folder.Path() / kFile).Query("PRAGMA integrity_check"), "ok");
  ExpectEveryReportedWriteKept(folder.Path(), reports);
}

INSTANTIATE_TEST_SUITE_P(Kills, KilledGameTest,
                         ::testing::Values(KillCase{"AfterTheFirstWrite", 0, 1},
                                           KillCase{"AmongWritesNeverFlushed", 0, 60},
                                           KillCase{"AmongWritesAndFlushes", 3, 60},
                                           KillCase{"WhileFlushingAfterEachWrite", 1, 20}),
                         CaseName());

}  // namespace
}  // namespace meteors::testing
