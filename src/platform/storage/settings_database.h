#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace meteors {

class LogFlusher;

// One SQLite connection holding the table settings(key TEXT PRIMARY KEY, value), with its
// lookup and write statements prepared once and reused. Keys and values only ever reach
// SQLite as bound parameters. Values are kept as SQLite holds them; what they mean to the
// game is SettingsStore's business.
//
// A file in write-ahead-log mode commits without waiting for the disk: every commit of
// this connection, whatever statements it holds, reaches the -wal file before it returns
// and is then synced by a LogFlusher in the background. Checkpoints happen only at open,
// in Flush and at close. A file system without WAL support keeps a rollback journal, and
// then every commit is synced before it returns.
//
// A file the connection may write is locked from its first read to its close (SQLite's
// exclusive locking mode): no other connection can use it meanwhile, and in return no
// transaction locks or unlocks anything, the log's index is kept in memory (no -shm file),
// and a commit's only system calls are the writes of its pages to the log.
//
// A write the disk does not take (full, or failing) is held in memory, and reads see it. While
// any is held, every write joins them and they are committed together, all or none, at each
// write, in Flush and at close, until the disk takes them. The first failure of the disk is
// logged and the rest are not, until it takes a write again.
class SettingsDatabase {
 public:
  // Why a file could not be used. A broken file is unusable as it stands (not a database,
  // damaged, unreadable, a folder, another table shape) and may be replaced. A read-only
  // file is a sound settings file the game could never save into: it may be replaced too,
  // and its values are still worth reading. An unavailable one failed for a reason that may
  // pass (locked by another program, too many open files, out of memory, an I/O error) and
  // must be left alone.
  enum class OpenFailure { None, BrokenFile, ReadOnly, Unavailable };

  struct OpenResult {
    std::unique_ptr<SettingsDatabase> database;
    OpenFailure failure = OpenFailure::None;
    std::string error;
  };

  // A value as stored. `Other` is a type this code never writes (a real, a blob, null):
  // only a hand-edited file holds one.
  struct Value {
    enum class Kind { Absent, Integer, Text, Other };
    Kind kind = Kind::Absent;
    std::int64_t integer = 0;
    std::string text;
  };

  // Opens the file, creating it and its table when missing. Nothing is written to a file
  // that turns out to be broken or read-only, not even a checkpoint of its -wal file.
  static OpenResult OpenFile(const std::filesystem::path& file);
  static OpenResult OpenInMemory();

  SettingsDatabase(const SettingsDatabase&) = delete;
  SettingsDatabase& operator=(const SettingsDatabase&) = delete;
  ~SettingsDatabase();

  // A read that fails is logged and reads as absent.
  Value Read(std::string_view key);
  // Each write is committed before it returns, or held (see above). False, with a log line,
  // when the file itself refused it (a hand-edited file can); the key then holds what it held
  // before.
  bool Write(std::string_view key, std::int64_t value);
  bool Write(std::string_view key, std::string_view value);
  // Writes all of them in one transaction, or holds them all. False, with a log line naming
  // the first key refused, when the file refused one; then every key holds what it held before.
  using Entry = std::pair<std::string_view, std::variant<std::int64_t, std::string_view>>;
  bool WriteAll(std::span<const Entry> entries);

  // Copies every entry of the settings table of another settings file into this one, in a
  // single transaction, replacing entries of the same key. False with `error` set when it
  // could not; then nothing was copied.
  bool CopyFrom(const std::filesystem::path& file, std::string& error);

  // Makes every commit durable now, on the calling thread: commits what is held, copies the
  // log into the main file (syncing both) and starts the log afresh, so that the next commit
  // needs no sync. Waits for the disk; failures are logged.
  void Flush();

 private:
  struct Failure {
    OpenFailure kind;
    std::string message;
    int code = 0;
  };
  // Why a write was not committed: SQLite's code, the step that failed and what SQLite said.
  struct Refusal {
    int code;
    std::string what;
    std::string message;
  };
  using HeldValue = std::variant<std::int64_t, std::string>;

  SettingsDatabase(sqlite3* connection, std::string name);
  static OpenResult Open(const std::string& location, std::string name);
  // Checks the file, then sets it up; returns the first thing that went wrong.
  std::optional<Failure> Initialize();
  std::optional<Failure> CheckSettingsTable(bool& missing);
  std::optional<Failure> RunSql(const char* sql, std::string* firstValue = nullptr);
  Failure LastFailure(int code) const;
  // Writes the entries in one commit; nothing when it was taken, else why not.
  std::optional<Refusal> Commit(std::span<const Entry> entries);
  std::optional<Refusal> Upsert(const Entry& entry);
  void Hold(std::span<const Entry> entries);
  // Commits every held value at once; true when nothing is held any more.
  bool CommitHeld();
  std::string Describe(const Refusal& refusal) const;
  // Logs `line` unless the disk's failure was logged already and it has taken no write since.
  void ReportDiskFailure(const std::string& line);
  // Logs `line`, through ReportDiskFailure when `code` is a failure of the disk.
  void Report(int code, const std::string& line);
  void StartFlushing();
  // True when the whole log is in the main file, both synced.
  bool CopyLog();
  void StartNextLog();
  static int OnCommit(void* database, sqlite3* connection, const char* schema, int logFrames);

  sqlite3* connection_;
  std::string name_;
  sqlite3_stmt* lookup_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  // Only in write-ahead-log mode.
  std::unique_ptr<LogFlusher> flusher_;
  std::map<std::string, HeldValue, std::less<>> held_;
  bool diskFailureLogged_ = false;
};

}  // namespace meteors
