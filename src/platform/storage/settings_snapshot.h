#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace meteors {

// A private copy of a settings file as it stands, for reading the values of a file that
// cannot be opened for writing: one in a read-only folder, or one that a running copy of the
// game keeps locked. Locks on files are advisory, so the file, its -wal log and its -journal
// are read whatever locks they carry, and taken when two readings in a row agree byte for byte:
// nothing changed in between, and SQLite opens the copy as it opens a file after a crash,
// replaying the log or rolling back the journal. A copy of the game that holds the file thus
// shows through it every write that had returned when the snapshot was taken.
class SettingsSnapshot {
 public:
  // Copies `file` and its companions into a fresh folder under the system's temporary folder;
  // nullopt with `error` set when it cannot be read, or kept changing while it was read.
  static std::optional<SettingsSnapshot> Take(const std::filesystem::path& file,
                                              std::string& error);
  // Removes the copy.
  ~SettingsSnapshot();
  SettingsSnapshot(SettingsSnapshot&& other) noexcept;
  SettingsSnapshot& operator=(SettingsSnapshot&&) = delete;
  SettingsSnapshot(const SettingsSnapshot&) = delete;
  SettingsSnapshot& operator=(const SettingsSnapshot&) = delete;

  // The copy of the file, its companions beside it.
  const std::filesystem::path& File() const { return file_; }

 private:
  explicit SettingsSnapshot(std::filesystem::path folder, std::filesystem::path file);

  std::filesystem::path folder_;
  std::filesystem::path file_;
};

}  // namespace meteors
