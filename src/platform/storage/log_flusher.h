#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/storage/flush_deadline.h"

namespace meteors {

// Makes a write-ahead log file durable off the committing thread. Each commit that reached
// the file tells it (Committed), and a thread of its own fdatasyncs the file kSyncDelay
// after the first commit not yet synced. It only syncs a descriptor of its own: it never
// touches a database connection, so SQLite's threading rules do not come into it, and the
// committing thread never waits for a sync.
//
// A sync that fails is logged by the next Committed or SyncNow, on the calling thread, so
// that log lines never come from this thread.
class LogFlusher {
 public:
  // Short enough that a power cut takes at most the last second of writes while a sync
  // lasts under three quarters of one; long enough that a burst of writes shares a sync.
  static constexpr std::chrono::milliseconds kSyncDelay{250};

  // Opens `logFile` (which must exist) and starts the thread; nullptr with `error` set when
  // the file cannot be opened.
  static std::unique_ptr<LogFlusher> Start(const std::filesystem::path& logFile,
                                           std::string& error);
  // Stops the thread; a commit that still waits for its sync is synced on the calling
  // thread first.
  ~LogFlusher();
  LogFlusher(const LogFlusher&) = delete;
  LogFlusher& operator=(const LogFlusher&) = delete;

  // After each commit; never waits for a sync.
  void Committed();
  // Syncs now, on the calling thread, covering every commit so far. False when it failed
  // (and logged why).
  bool SyncNow();
  // Whether a commit waits for its sync.
  bool Pending() const;

 private:
  LogFlusher(int descriptor, std::filesystem::path logFile);
  void Run();
  // Called without the lock held; true when the sync succeeded, else `failure_` says why.
  bool Sync();
  void ReportFailure(std::unique_lock<std::mutex>& lock);

  const int descriptor_;
  const std::filesystem::path logFile_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  FlushDeadline deadline_{kSyncDelay};
  bool stopping_ = false;
  std::string failure_;
  std::thread thread_;
};

}  // namespace meteors
