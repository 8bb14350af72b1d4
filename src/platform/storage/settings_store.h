#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace meteors {

class SettingsDatabase;

// The game's saved settings: integers and strings by key, in the SQLite file
// settings.sqlite3 of a data folder, table settings(key TEXT PRIMARY KEY, value). Integers
// are stored as INTEGER, strings as TEXT. A key is any text (spaces, quotes, Arabic...).
//
// A read sees every earlier write. No write waits for the disk, and what each keeps:
//  - When a write returns, its value is in the file's write-ahead log, held by the
//    operating system: a game killed at any moment keeps every value written before, and
//    the next start replays the log.
//  - A thread of the store looks every quarter of a second and syncs the log when it was
//    written to, so a write is on the disk at most that plus two syncs after it returned:
//    a power cut or a system crash takes back at most the writes of the last second
//    (while a sync lasts under three eighths of one). Between flushes the log grows by a
//    page or two per write.
//  - Flush makes everything durable at once, waiting for the disk: the engine calls it
//    when the game is paused or loses focus, and closing the store (quitting) does the same.
//  - The file never ends up damaged: after any kill or crash the log replays whole writes
//    only, and SQLite syncs the log before it copies it into the file.
//  - While the store is open it is the file's only user: no other program, nor a second
//    copy of the game, can open the file until the store closes, so no two copies ever
//    write their own balances over each other. And a write takes no lock: its only system
//    calls are the writes of its pages to the log (one page for a key that was there, two
//    for a new one).
// A file system without a write-ahead log (rare) makes every write wait for its sync.
//
// Reading a key as the other type:
//  - GetInt of a string: its number when the whole text is a decimal integer in int range,
//    with an optional leading minus ("42", "-7", "007"); otherwise 0 (" 42", "4.5", "+1",
//    "", "12abc", "99999999999").
//  - GetString of an integer: its decimal text ("-7").
//  - Values this class never writes, found only in a hand-edited file: an integer beyond int
//    range reads as 0 by GetInt and as its decimal text by GetString; a real, a blob or a
//    null reads as 0 and "". HasKey is true for all of them.
//
// Failures never stop the game:
//  - A file that cannot be used (not a database, damaged, unreadable, a folder in its place,
//    a table of another shape) is renamed to "settings.sqlite3.broken-YYYYMMDD-HHMMSS" (UTC,
//    "-2"... when taken) with its -wal, -shm and -journal files, and a fresh store is
//    started, with one error line in the log. A sound file that is read-only is kept aside
//    the same way, and its values are copied into the fresh store.
//  - A sound file that cannot be opened for writing (in a read-only folder or file system,
//    its -wal path taken, held by a copy of the game that is running or locked by another
//    program, read-only and not movable) is left untouched: the settings live in memory
//    for this run, starting from the values it holds, with one error line. They are read
//    from a copy of the file and its log as they stand (SettingsSnapshot), so a second copy
//    of the game starts from every value the first had written when it started, and does
//    not see the first's later writes, nor the first its own.
//  - When no file can be used or read (a folder that cannot be made, a broken file that
//    cannot be moved aside), the settings live in memory from nothing, again with one
//    error line.
//  - A write that the disk does not take (full, failing) is held in memory and reads see
//    it; it and every later write are committed together, all or none, at the first write,
//    pause, focus change or quit when the disk takes them. One error line tells of it, and
//    no more until the disk took a write again; held values are lost only if the game ends
//    before. A write that the file itself refuses (a hand-edited trigger) is logged and the
//    key keeps its stored value.
// Log lines name files and keys, never values.
//
// Meant for the main thread. It holds nothing tied to the thread that built it: it may be
// built on one thread and then used on another, one thread at a time. Its own thread only
// syncs the log file, and never calls back into the game.
class SettingsStore {
 public:
  using Value = std::variant<int, std::string>;
  struct Entry {
    std::string_view key;
    Value value;
  };
  // Sees each write after it reached the store, with the value as written (an int for
  // SetInt, a string for SetString), e.g. for the trace's store events:
  //   store.SetWriteListener([&trace](std::string_view key, const SettingsStore::Value& value) {
  //     std::visit([&](const auto& v) { trace.WriteStore(key, v); }, value);
  //   });
  // It runs inside SetInt/SetString, on the writing thread.
  using WriteListener = std::function<void(std::string_view key, const Value& value)>;

  static constexpr std::string_view kFileName = "settings.sqlite3";

  // Opens or creates `dataDirectory`/settings.sqlite3, creating the folder (and its parents)
  // when missing.
  explicit SettingsStore(const std::filesystem::path& dataDirectory);
  // A store that saves nothing, for tests and tools.
  static SettingsStore InMemory();

  SettingsStore(SettingsStore&&) noexcept;
  SettingsStore& operator=(SettingsStore&&) noexcept;
  ~SettingsStore();

  // $XDG_DATA_HOME/meteors, or ~/.local/share/meteors when XDG_DATA_HOME is unset, empty or
  // relative; the home folder comes from $HOME, else the user database, else ".". Only a
  // path: the constructor creates the folder.
  static std::filesystem::path DefaultDataDirectory();

  bool HasKey(std::string_view key) const;
  // 0 when absent.
  int GetInt(std::string_view key) const;
  // "" when absent.
  std::string GetString(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  // Writes every entry in one commit, later entries winning over earlier ones of the same
  // key: a failure (logged) or a game killed at any moment leaves either all of them stored
  // or none. The listener then sees each entry, in order, after the commit. False when
  // nothing was stored.
  bool SetAll(std::span<const Entry> entries);

  // Makes every write so far durable before it returns; see above.
  void Flush();

  // Replaces the listener; an empty one removes it. Never called for a failed write.
  void SetWriteListener(WriteListener listener);

  // False when the settings live only in memory; FilePath() is then empty.
  bool IsPersistent() const { return !file_.empty(); }
  const std::filesystem::path& FilePath() const { return file_; }

 private:
  SettingsStore();
  void OpenIn(const std::filesystem::path& dataDirectory);
  void UseMemory();
  // Plays in memory with the values `file` holds now, after one log line giving `reason`.
  void PlayOnACopyOf(const std::filesystem::path& file, const std::string& reason);
  void FallBackToMemory(const std::string& reason);

  std::filesystem::path file_;
  std::unique_ptr<SettingsDatabase> database_;
  WriteListener listener_;
};

}  // namespace meteors
