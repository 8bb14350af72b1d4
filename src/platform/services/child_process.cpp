/*
 * Starts programs and makes sure each child is reaped once. A pid_ of 0 or more means a child
 * still to be reaped, and -1 means none; Wait, Poll and Detach all clear it, so no later call can
 * wait on a number the system may have reused.
 */
#include "platform/services/child_process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

extern char** environ;

namespace meteors {

namespace {

// Exit code 3 gives 3; a child killed by a signal has no exit code and gives -1.
int StatusOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal handled by this process can interrupt the wait, so EINTR means try again.
    if (errno != EINTR) return -1;
  }
  return StatusOf(status);
}

}  // namespace

std::optional<ChildProcess> ChildProcess::Start(const std::vector<std::string>& argv,
                                                std::string& error) {
  if (argv.empty()) {
    error = "no program named";
    return std::nullopt;
  }
  std::vector<char*> arguments;
  // The pointers borrow argv's strings, which outlive the call; posix_spawnp needs the null added
  // at the end.
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  pid_t pid = -1;
  const int result = posix_spawnp(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ);
  if (result != 0) {
    error = "cannot start " + argv[0] + ": " + std::strerror(result);
    return std::nullopt;
  }
  return ChildProcess(pid);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    // The child held so far must be handed to a reaper before its pid is overwritten.
    Detach();
    pid_ = std::exchange(other.pid_, -1);
  }
  return *this;
}

ChildProcess::~ChildProcess() { Detach(); }

int ChildProcess::Wait() {
  if (pid_ < 0) return -1;
  return WaitFor(std::exchange(pid_, -1));
}

std::optional<int> ChildProcess::Poll() {
  if (pid_ < 0) return -1;
  int status = 0;
  pid_t ended = 0;
  do {
    ended = waitpid(pid_, &status, WNOHANG);
  } while (ended < 0 && errno == EINTR);
  // With WNOHANG, 0 means still running, so pid_ is kept for the next Poll.
  if (ended == 0) return std::nullopt;
  pid_ = -1;
  return ended < 0 ? -1 : StatusOf(status);
}

void ChildProcess::Detach() {
  if (pid_ < 0) return;
  // The thread holds its own copy of the pid, so this object may be destroyed before the child
  // ends.
  std::thread([pid = std::exchange(pid_, -1)] { WaitFor(pid); }).detach();
}

}  // namespace meteors
