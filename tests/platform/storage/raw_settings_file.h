#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace meteors {

// Direct SQLite access to a settings file, to see and shape what the store reads
// without going through it.
class RawSettingsFile {
 public:
  explicit RawSettingsFile(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &connection_) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(connection_);
    }
  }
  ~RawSettingsFile() { sqlite3_close(connection_); }
  RawSettingsFile(const RawSettingsFile&) = delete;
  RawSettingsFile& operator=(const RawSettingsFile&) = delete;

  // Closing then leaves a WAL file as it is instead of copying it into the main file, as a
  // game killed in the middle of play would.
  void KeepLogOnClose() {
    sqlite3_db_config(connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
  }

  void Execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (error ? error : "?");
    }
    sqlite3_free(error);
  }

  // The first column of the first row, "" when there is none.
  std::string Query(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(connection_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(connection_);
    } else if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return result;
  }

  // What `sql` reads from a copy of the main file alone, without its log: what is left of
  // the settings when nothing of the log reached the disk.
  static std::string QueryMainFileAlone(const std::filesystem::path& file, const std::string& sql) {
    TempDir copy;
    std::filesystem::copy_file(file, copy.Path() / file.filename());
    return RawSettingsFile(copy.Path() / file.filename()).Query(sql);
  }

 private:
  sqlite3* connection_ = nullptr;
};

}  // namespace meteors
