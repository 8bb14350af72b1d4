#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace meteors {

// A program started by the game, with its arguments passed as they are: no shell reads
// them, so quotes, semicolons or "$(...)" inside an argument are plain text.
class ChildProcess {
 public:
  // Starts argv[0], looked up on PATH, with the game's environment. On failure (no such
  // program, no resources) gives nothing and says why in `error`.
  static std::optional<ChildProcess> Start(const std::vector<std::string>& argv,
                                           std::string& error);

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  // Detaches a child that was neither waited for nor detached.
  ~ChildProcess();

  // Waits for the end; gives the exit status, or -1 when a signal ended the program.
  int Wait();
  // Without waiting: the exit status as Wait gives it once the program has ended, nothing
  // while it runs.
  std::optional<int> Poll();
  // Lets the program run on its own; a thread of ours reaps it when it ends, so it never
  // lingers as a zombie.
  void Detach();

 private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}

  pid_t pid_ = -1;
};

}  // namespace meteors
