#include "platform/storage/log_flusher.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/services/log.h"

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
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  if (Pending()) SyncNow();
  ::close(descriptor_);
}

void LogFlusher::Committed() {
  std::unique_lock lock(mutex_);
  ReportFailure(lock);
  const bool wasIdle = !deadline_.Due();
  deadline_.Committed(FlushDeadline::Clock::now());
  lock.unlock();
  if (wasIdle) wake_.notify_one();
}

bool LogFlusher::SyncNow() {
  std::unique_lock lock(mutex_);
  deadline_.SyncStarted();
  lock.unlock();
  const bool synced = Sync();
  lock.lock();
  ReportFailure(lock);
  return synced;
}

bool LogFlusher::Pending() const {
  std::lock_guard lock(mutex_);
  return deadline_.Due().has_value();
}

void LogFlusher::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    const std::optional<FlushDeadline::Clock::time_point> due = deadline_.Due();
    if (!due) {
      wake_.wait(lock);
    } else if (FlushDeadline::Clock::now() < *due) {
      wake_.wait_until(lock, *due);
    } else {
      deadline_.SyncStarted();
      lock.unlock();
      Sync();
      lock.lock();
    }
  }
}

bool LogFlusher::Sync() {
  if (::fdatasync(descriptor_) == 0) return true;
  const std::string reason = std::strerror(errno);
  std::lock_guard lock(mutex_);
  failure_ = "stored settings: could not sync " + logFile_.string() + " (" + reason +
             "); the latest writes may not survive a power cut";
  return false;
}

void LogFlusher::ReportFailure(std::unique_lock<std::mutex>& lock) {
  if (failure_.empty()) return;
  const std::string failure = std::exchange(failure_, {});
  lock.unlock();
  Log::Error(failure);
  lock.lock();
}

}  // namespace meteors
