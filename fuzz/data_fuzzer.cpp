#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/data_input_run.h"

namespace {

std::unique_ptr<meteors::DataInputRun> run;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("meteors-fuzz-" + std::to_string(getpid()));
  run = std::make_unique<meteors::DataInputRun>(METEORS_ASSETS_DIR, work);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const meteors::DataInputRun::Outcome outcome =
      run->Run(std::string_view(reinterpret_cast<const char*>(data), size));
  // Bad data is fine when the game says so in one line.
  if (outcome.dataError && outcome.dataError->find('\n') != std::string::npos) std::abort();
  return 0;
}
