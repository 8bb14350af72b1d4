// Plays the golden game and prints its trace hash; when the trace is not the golden one it
// also says where it wrote it and which record departs first, and with --update it keeps the
// trace's hashes in the golden files instead. scripts/golden-trace.sh builds and runs it.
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
    const std::string trace = meteors::ReadWholeFile(scratch / "trace.jsonl");
    std::cout << meteors::GoldenTrace::HashOf(trace) << "\n";
    if (const auto mismatch = golden.Mismatch(trace, METEORS_GOLDEN_TRACE_OUTPUT)) {
      if (update) {
        golden.Keep(trace);
        std::cerr << "kept in " << METEORS_GOLDEN_TRACE << " and its record list\n";
      } else {
        std::cerr << *mismatch << "\n";
      }
    }
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
