/*
 * Chooses where the settings live and turns the caller's ints and strings into database rows and
 * back. Opening tries the file in the data folder first, then moving an unusable one aside for a
 * fresh file, and last a database in memory, filled from a copy of the file where its values are
 * worth reading. The path is recorded only when a file on disk was opened, which is how a
 * persistent store is told from one in memory. Reads and writes go through the one database
 * pointer and check it first, because it stays null when not even memory could be used.
 */
#include "platform/storage/settings_store.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/base/log.h"
#include "platform/storage/broken_file_keeper.h"
#include "platform/storage/settings_database.h"
#include "platform/storage/settings_snapshot.h"

namespace meteors {

namespace {

constexpr char kAppFolderName[] = "meteors";
constexpr char kInMemoryNote[] = "; settings are kept in memory for this run and will not be saved";

std::filesystem::path HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives a result of 0 with `found` left null, so both are checked. The
  // strings of the entry lie in `buffer`, and the returned path copies the text before the buffer
  // goes away.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && *found->pw_dir) {
    return found->pw_dir;
  }
  return ".";
}

bool FitsInInt(std::int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// The number counts only if parsing stopped at the very end of the text: "12abc" parses 12 but
// stops at the "a", so it gives 0.
int ParseWholeInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc{} && stop == end ? value : 0;
}

}  // namespace

// These are defaulted here, not in the header, because the unique_ptr can destroy a
// SettingsDatabase only where that type is complete.
SettingsStore::SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;
SettingsStore::~SettingsStore() = default;

SettingsStore::SettingsStore(const std::filesystem::path& dataDirectory) { OpenIn(dataDirectory); }

SettingsStore SettingsStore::InMemory() {
  SettingsStore store;
  store.UseMemory();
  return store;
}

void SettingsStore::OpenIn(const std::filesystem::path& dataDirectory) {
  std::error_code error;
  std::filesystem::create_directories(dataDirectory, error);
  if (error) {
    FallBackToMemory("cannot create the folder " + dataDirectory.string() + " (" + error.message() +
                     ")");
    return;
  }
  const std::filesystem::path file = dataDirectory / kFileName;
  // Asked before OpenFile, which creates a missing file. symlink_status looks at the link itself,
  // so a link to nowhere counts as existing and can be moved aside.
  const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, error));

  SettingsDatabase::OpenResult opened = SettingsDatabase::OpenFile(file);
  if (opened.database) {
    file_ = file;
    database_ = std::move(opened.database);
    return;
  }
  // Nothing stood at this path before, so there is nothing to keep aside and no values to read.
  if (!existed) {
    FallBackToMemory("cannot open " + file.string() + " (" + opened.error + ")");
    return;
  }
  // A file held by a running copy of the game or by another program, or in a folder that
  // cannot be written to, is sound and not the store's to replace.
  if (opened.failure == SettingsDatabase::OpenFailure::Unavailable) {
    PlayOnACopyOf(file, "cannot open " + file.string() + " for writing (" + opened.error + ")");
    return;
  }

  const std::string problem = file.string() + " cannot be used (" + opened.error + ")";
  std::string keepError;
  const std::optional<std::filesystem::path> kept =
      BrokenFileKeeper::KeepAside(file, std::chrono::system_clock::now(), keepError);
  if (!kept) {
    const std::string reason = problem + " and could not be moved aside (" + keepError + ")";
    // A read-only file that would not move still holds sound values, so the run starts from them;
    // a broken one has none to offer.
    if (opened.failure == SettingsDatabase::OpenFailure::ReadOnly) {
      PlayOnACopyOf(file, reason);
    } else {
      FallBackToMemory(reason);
    }
    return;
  }
  // The old file has left this path, so the same call now creates a new one.
  SettingsDatabase::OpenResult fresh = SettingsDatabase::OpenFile(file);
  if (!fresh.database) {
    FallBackToMemory(problem + "; kept it as " + kept->string() +
                     ", but a fresh store could not be created (" + fresh.error + ")");
    return;
  }
  std::string outcome = "started a fresh store";
  if (opened.failure == SettingsDatabase::OpenFailure::ReadOnly) {
    std::string copyError;
    // A failed copy leaves the fresh store empty but usable, and the old values remain in the kept
    // file.
    outcome += fresh.database->CopyFrom(*kept, copyError)
                   ? " with its values"
                   : ", but could not copy its values into it (" + copyError + ")";
  }
  file_ = file;
  database_ = std::move(fresh.database);
  Log::Error("stored settings: " + problem + "; kept it as " + kept->string() + " and " + outcome);
}

void SettingsStore::UseMemory() {
  SettingsDatabase::OpenResult opened = SettingsDatabase::OpenInMemory();
  if (!opened.database) {
    Log::Error("stored settings: cannot even keep settings in memory (" + opened.error +
               "); nothing will be stored");
  }
  database_ = std::move(opened.database);
}

void SettingsStore::PlayOnACopyOf(const std::filesystem::path& file, const std::string& reason) {
  UseMemory();
  // This text is logged only when there is no database in memory, since then neither the snapshot
  // nor the copy is tried.
  std::string error = "no store in memory";
  std::optional<SettingsSnapshot> snapshot =
      database_ ? SettingsSnapshot::Take(file, error) : std::nullopt;
  // The snapshot must outlive this call, because its destructor deletes the copied files.
  if (snapshot && database_->CopyFrom(snapshot->File(), error)) {
    Log::Error("stored settings: " + reason +
               "; playing with its values in memory for this run, which will not be saved");
  } else {
    Log::Error("stored settings: " + reason + ", and its values could not be read (" + error + ")" +
               kInMemoryNote);
  }
}

void SettingsStore::FallBackToMemory(const std::string& reason) {
  // Logged before UseMemory, so that the cause comes ahead of the line UseMemory may add.
  Log::Error("stored settings: " + reason + kInMemoryNote);
  UseMemory();
}

std::filesystem::path SettingsStore::DefaultDataDirectory() {
  if (const char* dataHome = std::getenv("XDG_DATA_HOME");
      dataHome && std::filesystem::path(dataHome).is_absolute()) {
    return std::filesystem::path(dataHome) / kAppFolderName;
  }
  return HomeDirectory() / ".local" / "share" / kAppFolderName;
}

bool SettingsStore::HasKey(std::string_view key) const {
  return database_ && database_->Read(key).kind != SettingsDatabase::Value::Kind::Absent;
}

int SettingsStore::GetInt(std::string_view key) const {
  if (!database_) return 0;
  const SettingsDatabase::Value value = database_->Read(key);
  switch (value.kind) {
    case SettingsDatabase::Value::Kind::Integer:
      // A stored 3000000000 gives 0 instead of being cut down to some other int.
      return FitsInInt(value.integer) ? static_cast<int>(value.integer) : 0;
    case SettingsDatabase::Value::Kind::Text:
      return ParseWholeInt(value.text);
    default:
      return 0;
  }
}

std::string SettingsStore::GetString(std::string_view key) const {
  if (!database_) return "";
  SettingsDatabase::Value value = database_->Read(key);
  switch (value.kind) {
    case SettingsDatabase::Value::Kind::Integer:
      return std::to_string(value.integer);
    case SettingsDatabase::Value::Kind::Text:
      return std::move(value.text);
    default:
      return "";
  }
}

void SettingsStore::SetInt(std::string_view key, int value) {
  // The listener comes last in the chain, so it hears nothing of a refused write. A write held in
  // memory counts as done and is reported.
  if (database_ && database_->Write(key, static_cast<std::int64_t>(value)) && listener_) {
    listener_(key, Value(value));
  }
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  if (database_ && database_->Write(key, value) && listener_) {
    listener_(key, Value(std::string(value)));
  }
}

bool SettingsStore::SetAll(std::span<const Entry> entries) {
  if (!database_) return false;
  // The rows only view the keys and strings of `entries`, which stay alive until WriteAll returns.
  std::vector<SettingsDatabase::Entry> rows;
  rows.reserve(entries.size());
  for (const Entry& entry : entries) {
    if (const int* number = std::get_if<int>(&entry.value)) {
      rows.emplace_back(entry.key, static_cast<std::int64_t>(*number));
    } else {
      rows.emplace_back(entry.key, std::string_view(std::get<std::string>(entry.value)));
    }
  }
  if (!database_->WriteAll(rows)) return false;
  if (listener_) {
    for (const Entry& entry : entries) listener_(entry.key, entry.value);
  }
  return true;
}

void SettingsStore::Flush() {
  if (database_) database_->Flush();
}

void SettingsStore::SetWriteListener(WriteListener listener) { listener_ = std::move(listener); }

}  // namespace meteors
