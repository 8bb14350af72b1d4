#include "platform/storage/log_flusher.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/base/log.h"

namespace meteors {

std::unique_ptr<LogFlusher> LogFlusher::Start(const std::filesystem::path& logFile,
                                              std::string& error) {
  // Read-only is enough to sync, and no lock of SQLite's lives on a log file, so closing
  // this descriptor cannot drop one.
  const int descriptor = ::open(logFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<LogFlusher>(new LogFlusher(descriptor, logFile));
}

LogFlusher::LogFlusher(int descriptor, std::filesystem::path logFile)
    : descriptor_(descriptor), logFile_(std::move(logFile)), thread_([this] { Run(); }) {}

LogFlusher::~LogFlusher() {
  {
    std::lock_guard lock(stopMutex_);
    stopping_ = true;
  }
  stopWake_.notify_one();
  thread_.join();
  if (Pending()) SyncNow();
  ::close(descriptor_);
}

void LogFlusher::Committed() {
  if (failed_.load()) ReportFailure();
  uncovered_.fetch_add(1);
}

bool LogFlusher::SyncNow() {
  uncovered_.store(0);
  const bool synced = Sync();
  ReportFailure();
  return synced;
}

void LogFlusher::Run() {
  std::unique_lock lock(stopMutex_);
  while (!stopWake_.wait_for(lock, kSyncInterval, [this] { return stopping_; })) {
    // Every commit counted so far has reached the file, so the sync that follows covers it.
    if (uncovered_.exchange(0) != 0) Sync();
  }
}

bool LogFlusher::Sync() {
  if (::fdatasync(descriptor_) == 0) return true;
  const std::string reason = std::strerror(errno);
  std::lock_guard lock(failureMutex_);
  failure_ = "stored settings: could not sync " + logFile_.string() + " (" + reason +
             "); the latest writes may not survive a power cut";
  failed_ = true;
  return false;
}

void LogFlusher::ReportFailure() {
  std::string failure;
  {
    std::lock_guard lock(failureMutex_);
    if (!failed_) return;
    failure = std::exchange(failure_, {});
    failed_ = false;
  }
  Log::Error(failure);
}

}  // namespace meteors
