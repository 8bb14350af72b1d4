// Plays the golden game and prints its trace hash; with --update it also keeps that hash in
// the golden file. scripts/golden-trace.sh builds and runs it.
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "e2e/golden_trace.h"
#include "e2e/meteors_process.h"
#include "support/temp_dir.h"

int main(int argc, char** argv) {
  const bool update = argc == 2 && std::string_view(argv[1]) == "--update";
  if (argc > 2 || (argc == 2 && !update)) {
    std::cerr << "usage: golden_trace [--update]\n";
    return 2;
  }
  try {
    const meteors::GoldenTrace golden = meteors::GoldenTrace::Read(METEORS_GOLDEN_TRACE);
    meteors::TempDir scratch;
    const meteors::MeteorsRun run = golden.Play(scratch / "data", scratch / "trace.jsonl");
    if (run.exitCode != 0) {
      std::cerr << run.err << "the golden game ended with exit code " << run.exitCode << "\n";
      return 1;
    }
    const std::string hash =
        meteors::GoldenTrace::HashOf(meteors::ReadWholeFile(scratch / "trace.jsonl"));
    std::cout << hash << "\n";
    if (update && hash != golden.Hash()) {
      golden.KeepHash(hash);
      std::cerr << "kept in " << METEORS_GOLDEN_TRACE << "\n";
    }
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
