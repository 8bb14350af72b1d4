#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/emulator.h"
#include "support/temp_dir.h"

extern char** environ;

namespace meteors {

// One run of the real meteors binary: its exit code and what it wrote.
struct MeteorsRun {
  int exitCode = -1;
  std::string out;
  std::string err;

  std::vector<std::string> ErrLines() const {
    std::vector<std::string> lines;
    std::istringstream stream(err);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
  }
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs a program (looked up on PATH when the name has no slash) with the arguments and
// waits for it; standard output and error go through files, so that neither pipe can fill
// up and stall the program.
inline MeteorsRun RunProgram(std::vector<std::string> words) {
  TempDir capture;
  const std::string outPath = (capture / "stdout").string();
  const std::string errPath = (capture / "stderr").string();

  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + words[0]);

  int status = 0;
  waitpid(pid, &status, 0);
  MeteorsRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadWholeFile(outPath);
  run.err = ReadWholeFile(errPath);
  return run;
}

// Runs one of the game's programs with the arguments: METEORS_BINARY, the player's, or
// METEORS_DEV_BINARY, the development program, which also opens the development scenes.
// The `launcher` words (env, xvfb-run) start it when given.
inline MeteorsRun RunBinary(std::string binary, const std::vector<std::string>& arguments,
                            std::vector<std::string> launcher = {}) {
  std::vector<std::string> words = std::move(launcher);
  words.insert(words.end(), EmulatorWords().begin(), EmulatorWords().end());
  words.push_back(std::move(binary));
  words.insert(words.end(), arguments.begin(), arguments.end());
  return RunProgram(std::move(words));
}

// Runs the real `meteors` binary with the arguments.
inline MeteorsRun RunMeteors(const std::vector<std::string>& arguments) {
  return RunBinary(METEORS_BINARY, arguments);
}

}  // namespace meteors
