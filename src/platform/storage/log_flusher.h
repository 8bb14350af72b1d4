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
// the file tells it (Committed), and a thread of its own fdatasyncs the file kSyncDelay
// after the first commit that no sync has covered yet; commits made meanwhile join that
// sync. A commit is therefore on the disk at most kSyncDelay plus two syncs after it
// returned (one it just missed, and its own), which keeps a power cut to the last second
// while a sync lasts under three eighths of one.
//
// Committed is one atomic addition, and a wake-up for the first commit after a sync: the
// committing thread never takes a lock the sync thread holds, so it cannot wait for a sync
// or for that thread to be scheduled. The thread only syncs a descriptor of its own and
// never touches a database connection, so SQLite's threading rules do not come into it. A
// sync that fails is logged by the next Committed or SyncNow, on the calling thread, so
// that no log line comes from the sync thread.
class LogFlusher {
 public:
  // Long enough that a burst of writes (a game's end) shares one sync.
  static constexpr std::chrono::milliseconds kSyncDelay{250};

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
  // Commits since the last sync started; also raised to wake the thread for stopping.
  std::atomic<std::uint32_t> uncovered_{0};
  std::atomic<bool> stopping_{false};
  // Only the thread's wait between a first commit and its sync, and stopping, use these.
  std::mutex stopMutex_;
  std::condition_variable stopWake_;
  std::atomic<bool> failed_{false};
  std::mutex failureMutex_;
  std::string failure_;
  std::thread thread_;
};

}  // namespace meteors
