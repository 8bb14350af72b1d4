#include "platform/storage/settings_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/log.h"
#include "platform/storage/log_flusher.h"

namespace meteors {

namespace {

constexpr char kExpectedColumns[] = "key TEXT PRIMARY KEY, value";
// A program reading the file, or a copy of the game that is closing, holds its lock briefly;
// a copy that keeps running holds it longer than this.
constexpr int kBusyTimeoutMs = 1000;

constexpr char kLookupSql[] = "SELECT value FROM settings WHERE key = ?1";
constexpr char kUpsertSql[] =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

std::string OneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return text;
}

// An empty string_view may have no data pointer, and SQLite binds a null pointer as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                    static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void Rewind(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

// Only what SQLite found inside the file marks it broken. Every other code (busy, locked,
// cannot open, I/O error, out of memory, a -shm that cannot be written) may have a cause
// outside the file, and a good file must never be moved aside for it.
SettingsDatabase::OpenFailure KindOf(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return SettingsDatabase::OpenFailure::BrokenFile;
    default:
      return SettingsDatabase::OpenFailure::Unavailable;
  }
}

// SQLite reports a file it may not read as it reports any file it cannot open; tell the
// two apart, as only the first is a fault of the file itself. Asked without opening it: closing
// any descriptor of the file would drop the locks an open store holds on it.
std::optional<std::string> ReadPermissionProblem(const std::filesystem::path& file) {
  if (::faccessat(AT_FDCWD, file.c_str(), R_OK, AT_EACCESS) == 0) return std::nullopt;
  if (errno != EACCES && errno != EPERM) return std::nullopt;
  return std::string("it cannot be read (") + std::strerror(errno) + ")";
}

// The disk failed, not the file: it may take the same write later.
bool IsDiskFailure(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

}  // namespace

SettingsDatabase::SettingsDatabase(sqlite3* connection, std::string name)
    : connection_(connection), name_(std::move(name)) {}

SettingsDatabase::~SettingsDatabase() {
  if (!held_.empty()) Flush();
  // Its last sync, before the closing checkpoint, covers the log should that checkpoint fail
  // to copy it.
  flusher_.reset();
  sqlite3_finalize(lookup_);
  sqlite3_finalize(upsert_);
  sqlite3_close(connection_);
}

SettingsDatabase::OpenResult SettingsDatabase::OpenFile(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (std::filesystem::exists(status)) {
    if (!std::filesystem::is_regular_file(status)) {
      return {nullptr, OpenFailure::BrokenFile,
              std::filesystem::is_directory(status) ? "it is a folder, not a file"
                                                    : "it is not a regular file"};
    }
    if (std::optional<std::string> problem = ReadPermissionProblem(file)) {
      return {nullptr, OpenFailure::BrokenFile, *problem};
    }
  }
  return Open(file.string(), file.string());
}

SettingsDatabase::OpenResult SettingsDatabase::OpenInMemory() { return Open(":memory:", "memory"); }

SettingsDatabase::OpenResult SettingsDatabase::Open(const std::string& location, std::string name) {
  sqlite3* connection = nullptr;
  // Serialized mode: the connection is tied to no thread, so the store may be built on one
  // thread and used on another.
  const int code =
      sqlite3_open_v2(location.c_str(), &connection,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  std::unique_ptr<SettingsDatabase> database(new SettingsDatabase(connection, std::move(name)));
  std::optional<Failure> failure;
  if (code != SQLITE_OK) {
    failure = Failure{KindOf(code), connection ? sqlite3_errmsg(connection) : sqlite3_errstr(code)};
  } else {
    failure = database->Initialize();
  }
  if (failure) return {nullptr, failure->kind, OneLine(failure->message)};
  return {std::move(database), OpenFailure::None, ""};
}

std::optional<SettingsDatabase::Failure> SettingsDatabase::Initialize() {
  sqlite3_extended_result_codes(connection_, 1);
  sqlite3_busy_timeout(connection_, kBusyTimeoutMs);
  // The store is the file's only user while it is open: it takes the file's lock at its
  // first read and keeps it, so that no transaction locks or unlocks anything and the log's
  // index lives in memory instead of a -shm file. Set before the first read, which opens the
  // log. A file opened read-only, like one attached by CopyFrom, could not take that lock,
  // and is only read.
  if (sqlite3_db_readonly(connection_, "main") == 0) {
    if (auto failure = RunSql("PRAGMA main.locking_mode = EXCLUSIVE")) return failure;
  }
  // The last connection to close a WAL database copies the log into the main file; a file
  // rejected below must be kept exactly as it was found, so that waits until it passed.
  sqlite3_db_config(connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));

  // Read-only checks first, for the same reason.
  std::string verdict;
  if (auto failure = RunSql("PRAGMA quick_check", &verdict)) return failure;
  if (verdict != "ok") return Failure{OpenFailure::BrokenFile, "damaged: " + verdict};
  bool missing = false;
  if (auto failure = CheckSettingsTable(missing)) return failure;
  // SQLite opens a file it may not write read-only; the game could never save into it.
  if (sqlite3_db_readonly(connection_, "main") == 1) {
    return Failure{missing ? OpenFailure::BrokenFile : OpenFailure::ReadOnly,
                   "the file is read-only"};
  }

  // Durability. In WAL mode a commit appends the changed pages and a commit frame to the
  // -wal file. With synchronous=NORMAL it returns then, without a sync: the pages are with
  // the operating system, so a killed process loses nothing, and the next open replays the
  // log; the flusher syncs the log soon after, so a power cut takes back at most the
  // latest commits, and whole ones only (the log's checksums end it at the last complete
  // commit). A checkpoint syncs the log before it copies pages into the main file and syncs
  // that before the log is reused. A file system without WAL support keeps the rollback
  // journal, and FULL then syncs every commit.
  std::string journalMode;
  if (auto failure = RunSql("PRAGMA journal_mode = WAL", &journalMode)) return failure;
  const bool logged = journalMode == "wal";
  if (auto failure = RunSql(logged ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL")) {
    return failure;
  }
  if (missing) {
    if (auto failure = RunSql("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value)")) {
      return failure;
    }
  }
  for (auto [sql, statement] : {std::pair{kLookupSql, &lookup_}, std::pair{kUpsertSql, &upsert_}}) {
    const int code =
        sqlite3_prepare_v3(connection_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (code != SQLITE_OK) return LastFailure(code);
  }
  sqlite3_db_config(connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));
  if (logged) StartFlushing();
  return std::nullopt;
}

void SettingsDatabase::StartFlushing() {
  // Copies what an earlier run left in the log; starting the log afresh creates its file
  // when missing, for the flusher to open.
  const bool copied = CopyLog();
  StartNextLog();
  const char* logFile = sqlite3_filename_wal(sqlite3_db_filename(connection_, "main"));
  std::string error;
  flusher_ = LogFlusher::Start(logFile ? logFile : "", error);
  if (!flusher_) {
    Log::Error(OneLine("stored settings: cannot open " + std::string(logFile ? logFile : "") +
                       " to sync it in the background (" + error +
                       "); each write waits for the disk instead"));
    RunSql("PRAGMA synchronous = FULL");
    return;
  }
  // What could not be copied is synced like a fresh commit.
  if (!copied) flusher_->Committed();
  // This hook takes the place of SQLite's automatic checkpoints, so no commit copies the
  // log and syncs on the committing thread.
  sqlite3_wal_hook(connection_, &SettingsDatabase::OnCommit, this);
}

int SettingsDatabase::OnCommit(void* database, sqlite3*, const char*, int) {
  static_cast<SettingsDatabase*>(database)->flusher_->Committed();
  return SQLITE_OK;
}

void SettingsDatabase::Flush() {
  if (!held_.empty()) CommitHeld();
  if (flusher_) {
    if (!CopyLog()) flusher_->SyncNow();
    StartNextLog();
  }
  // A log started afresh has room again for what a full disk refused.
  if (!held_.empty() && CommitHeld() && flusher_) flusher_->SyncNow();
}

bool SettingsDatabase::CopyLog() {
  int logFrames = 0;
  int copiedFrames = 0;
  const int code = sqlite3_wal_checkpoint_v2(connection_, "main", SQLITE_CHECKPOINT_PASSIVE,
                                             &logFrames, &copiedFrames);
  if (code != SQLITE_OK) {
    Report(code, OneLine("stored settings: could not copy the log of " + name_ + " into it (" +
                         sqlite3_errmsg(connection_) + ")"));
  }
  // A checkpoint syncs the log only when it copies something; one that a reader in another
  // program held back may have copied part of it, or nothing.
  return code == SQLITE_OK && copiedFrames == logFrames;
}

// A log copied whole starts again from its beginning at the next commit, and that commit
// syncs the new log header first (so that no frame of the old log can be replayed after a
// power cut). Making that commit here, where a wait does no harm, keeps the sync out of the
// game's next write; writing user_version's own value changes nothing else.
void SettingsDatabase::StartNextLog() {
  std::string version;
  std::optional<Failure> failure = RunSql("PRAGMA user_version", &version);
  if (!failure) failure = RunSql(("PRAGMA user_version = " + version).c_str());
  if (failure) {
    Report(failure->code, OneLine("stored settings: could not restart the log of " + name_ + " (" +
                                  failure->message + ")"));
  }
}

std::optional<SettingsDatabase::Failure> SettingsDatabase::CheckSettingsTable(bool& missing) {
  // The value column has no declared type, so a value keeps the type it was written with:
  // a text that looks like a number stays a text.
  std::string columns;
  if (auto failure = RunSql(
          "SELECT group_concat(description, ', ') FROM ("
          "SELECT trim(name || ' ' || upper(type)) || iif(pk, ' PRIMARY KEY', '') AS description "
          "FROM pragma_table_info('settings') ORDER BY cid)",
          &columns)) {
    return failure;
  }
  if (columns == kExpectedColumns) return std::nullopt;
  if (!columns.empty()) {
    return Failure{OpenFailure::BrokenFile, "its settings table has the columns (" + columns +
                                                "), not (" + kExpectedColumns + ")"};
  }
  std::string objectCount;
  if (auto failure = RunSql("SELECT count(*) FROM sqlite_schema", &objectCount)) return failure;
  if (objectCount != "0") {
    return Failure{OpenFailure::BrokenFile, "it holds other tables and no settings table"};
  }
  missing = true;
  return std::nullopt;
}

// Only for SQL written in this file, never built from data.
std::optional<SettingsDatabase::Failure> SettingsDatabase::RunSql(const char* sql,
                                                                  std::string* firstValue) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(connection_, sql, -1, &statement, nullptr);
  bool firstRow = true;
  while (code == SQLITE_OK || code == SQLITE_ROW) {
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW && firstRow && firstValue) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      *firstValue = text ? reinterpret_cast<const char*>(text) : "";
    }
    firstRow = false;
  }
  std::optional<Failure> failure;
  if (code != SQLITE_DONE) failure = LastFailure(code);
  sqlite3_finalize(statement);
  return failure;
}

SettingsDatabase::Failure SettingsDatabase::LastFailure(int code) const {
  return Failure{KindOf(code), sqlite3_errmsg(connection_), code};
}

SettingsDatabase::Value SettingsDatabase::Read(std::string_view key) {
  Value value;
  if (const auto held = held_.find(key); held != held_.end()) {
    if (const std::int64_t* number = std::get_if<std::int64_t>(&held->second)) {
      value.kind = Value::Kind::Integer;
      value.integer = *number;
    } else {
      value.kind = Value::Kind::Text;
      value.text = std::get<std::string>(held->second);
    }
    return value;
  }
  BindText(lookup_, 1, key);
  const int code = sqlite3_step(lookup_);
  if (code == SQLITE_ROW) {
    switch (sqlite3_column_type(lookup_, 0)) {
      case SQLITE_INTEGER:
        value.kind = Value::Kind::Integer;
        value.integer = sqlite3_column_int64(lookup_, 0);
        break;
      case SQLITE_TEXT:
        value.kind = Value::Kind::Text;
        value.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(lookup_, 0)),
                          static_cast<std::size_t>(sqlite3_column_bytes(lookup_, 0)));
        break;
      default:
        value.kind = Value::Kind::Other;
    }
  } else if (code != SQLITE_DONE) {
    Log::Error(OneLine("stored settings: could not read \"" + std::string(key) + "\" from " +
                       name_ + " (" + sqlite3_errmsg(connection_) + ")"));
  }
  Rewind(lookup_);
  return value;
}

bool SettingsDatabase::Write(std::string_view key, std::int64_t value) {
  const Entry entry{key, value};
  return WriteAll({&entry, 1});
}

bool SettingsDatabase::Write(std::string_view key, std::string_view value) {
  const Entry entry{key, value};
  return WriteAll({&entry, 1});
}

bool SettingsDatabase::WriteAll(std::span<const Entry> entries) {
  // Held values are older than these and go with them, so the file never holds these
  // without them.
  if (!held_.empty()) {
    Hold(entries);
    CommitHeld();
    return true;
  }
  const std::optional<Refusal> refusal = Commit(entries);
  if (!refusal) {
    diskFailureLogged_ = false;
    return true;
  }
  if (IsDiskFailure(refusal->code)) {
    Hold(entries);
    ReportDiskFailure(Describe(*refusal));
    return true;
  }
  Log::Error(Describe(*refusal) +
             (entries.size() == 1 ? "; it keeps its previous value" : "; none of them was kept"));
  return false;
}

std::optional<SettingsDatabase::Refusal> SettingsDatabase::Commit(std::span<const Entry> entries) {
  // One statement commits on its own.
  if (entries.size() == 1) return Upsert(entries.front());
  if (auto failure = RunSql("BEGIN IMMEDIATE")) {
    return Refusal{failure->code, "could not start writing", failure->message};
  }
  for (const Entry& entry : entries) {
    if (std::optional<Refusal> refusal = Upsert(entry)) {
      RunSql("ROLLBACK");
      return refusal;
    }
  }
  if (auto failure = RunSql("COMMIT")) {
    // A commit that fails may leave the transaction open; dropping it keeps every old value.
    RunSql("ROLLBACK");
    return Refusal{failure->code, "could not commit " + std::to_string(entries.size()) + " writes",
                   failure->message};
  }
  return std::nullopt;
}

std::optional<SettingsDatabase::Refusal> SettingsDatabase::Upsert(const Entry& entry) {
  const auto& [key, value] = entry;
  BindText(upsert_, 1, key);
  if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) {
    sqlite3_bind_int64(upsert_, 2, *number);
  } else {
    BindText(upsert_, 2, std::get<std::string_view>(value));
  }
  const int code = sqlite3_step(upsert_);
  // A statement that fails is rolled back whole: the key keeps its old value.
  std::optional<Refusal> refusal;
  if (code != SQLITE_DONE) {
    refusal =
        Refusal{code, "could not write \"" + std::string(key) + "\"", sqlite3_errmsg(connection_)};
  }
  Rewind(upsert_);
  return refusal;
}

void SettingsDatabase::Hold(std::span<const Entry> entries) {
  for (const auto& [key, value] : entries) {
    HeldValue held;
    if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) {
      held = *number;
    } else {
      held = std::string(std::get<std::string_view>(value));
    }
    if (auto found = held_.find(key); found != held_.end()) {
      found->second = std::move(held);
    } else {
      held_.emplace(std::string(key), std::move(held));
    }
  }
}

bool SettingsDatabase::CommitHeld() {
  std::vector<Entry> entries;
  entries.reserve(held_.size());
  for (const auto& [key, value] : held_) {
    entries.emplace_back(key,
                         std::visit([](const auto& v) { return Entry::second_type(v); }, value));
  }
  const std::optional<Refusal> refusal = Commit(entries);
  if (refusal && IsDiskFailure(refusal->code)) {
    ReportDiskFailure(Describe(*refusal));
    return false;
  }
  // Refused by the file itself, they could never be written.
  if (refusal) Log::Error(Describe(*refusal) + "; none of the values held for it was kept");
  if (!refusal) diskFailureLogged_ = false;
  held_.clear();
  return true;
}

std::string SettingsDatabase::Describe(const Refusal& refusal) const {
  return OneLine("stored settings: " + refusal.what + " to " + name_ + " (" + refusal.message +
                 ")");
}

void SettingsDatabase::ReportDiskFailure(const std::string& line) {
  if (std::exchange(diskFailureLogged_, true)) return;
  Log::Error(line +
             "; what the disk does not take is kept in memory and written once it does, at the "
             "latest at a pause or when the game closes (lost if it never does)");
}

void SettingsDatabase::Report(int code, const std::string& line) {
  if (IsDiskFailure(code)) {
    ReportDiskFailure(line);
  } else {
    Log::Error(line);
  }
}

bool SettingsDatabase::CopyFrom(const std::filesystem::path& file, std::string& error) {
  // The file name is bound like any data; only the schema name "kept" is written here.
  sqlite3_stmt* attach = nullptr;
  int code = sqlite3_prepare_v2(connection_, "ATTACH DATABASE ?1 AS kept", -1, &attach, nullptr);
  if (code == SQLITE_OK) {
    BindText(attach, 1, file.string());
    code = sqlite3_step(attach);
  }
  if (code != SQLITE_DONE) error = sqlite3_errmsg(connection_);
  sqlite3_finalize(attach);
  if (code != SQLITE_DONE) return false;

  std::optional<Failure> failure = RunSql(
      "INSERT INTO main.settings(key, value) SELECT key, value FROM kept.settings WHERE true "
      "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  if (failure) error = failure->message;
  // A failed detach only leaves the file open until the store closes; it changes nothing.
  RunSql("DETACH DATABASE kept");
  return !failure;
}

}  // namespace meteors
