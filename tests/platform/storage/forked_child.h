#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace meteors {

// Forks a child that runs `work` with the write end of a pipe and never returns from it;
// gives back what the child wrote into the pipe and the child's wait status. The child is
// killed once it has made `killAfterReports` reports (0: never).
inline std::pair<std::vector<int>, int> RunChild(const std::function<void(int pipe)>& work,
                                                 std::size_t killAfterReports) {
  int ends[2];
  if (pipe(ends) != 0) {
    ADD_FAILURE() << "pipe failed";
    return {};
  }
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    work(ends[1]);
    _exit(3);
  }
  close(ends[1]);
  std::vector<int> reports;
  int report = 0;
  while (read(ends[0], &report, sizeof report) == sizeof report) {
    reports.push_back(report);
    if (reports.size() == killAfterReports) kill(child, SIGKILL);
  }
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return {reports, status};
}

}  // namespace meteors
