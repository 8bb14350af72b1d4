#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace meteors {

// Makes a write-ahead log file durable off the committing thread. Each commit that reached
// the file is counted (Committed), and a thread of its own looks every kSyncInterval and
// fdatasyncs the file when something was committed since it last looked. A commit is
// therefore on the disk at most kSyncInterval plus two syncs after it returned (one it just
// missed, and its own), which keeps a power cut to the last second while a sync lasts
// under three eighths of one.
//
// Committed is one atomic addition: the committing thread takes no lock and makes no call
// into the system, so it cannot wait for a sync or for the sync thread to be scheduled.
// The thread only syncs a descriptor of its own and never touches a database connection,
// so SQLite's threading rules do not come into it. A sync that fails is logged by the next
// Committed or SyncNow, on the calling thread, so that no log line comes from the sync
// thread.
class LogFlusher {
 public:
  // Long enough that a burst of writes (a game's end) shares one sync, and that looking
  // costs nothing worth counting.
  static constexpr std::chrono::milliseconds kSyncInterval{250};

  // Opens `logFile` (which must exist) and starts the thread; nullptr with `error` set when
  // the file cannot be opened.
  static std::unique_ptr<LogFlusher> Start(const std::filesystem::path& logFile,
                                           std::string& error);
  // Stops the thread; commits that no sync has covered yet are synced on the calling thread.
  ~LogFlusher();
  LogFlusher(const LogFlusher&) = delete;
  LogFlusher& operator=(const LogFlusher&) = delete;

  // After each commit; never waits.
  void Committed();
  // Syncs now, on the calling thread, covering every commit so far. False when it failed
  // (and logged why).
  bool SyncNow();
  // Whether a commit waits for a sync that has not started yet.
  bool Pending() const { return uncovered_.load() != 0; }

 private:
  LogFlusher(int descriptor, std::filesystem::path logFile);
  void Run();
  bool Sync();
  void ReportFailure();

  const int descriptor_;
  const std::filesystem::path logFile_;
  // Commits since the last sync started.
  std::atomic<std::uint32_t> uncovered_{0};
  // Only the thread's waits between two looks, and stopping, use these.
  std::mutex stopMutex_;
  bool stopping_ = false;
  std::condition_variable stopWake_;
  std::atomic<bool> failed_{false};
  std::mutex failureMutex_;
  std::string failure_;
  std::thread thread_;
};

}  // namespace meteors
