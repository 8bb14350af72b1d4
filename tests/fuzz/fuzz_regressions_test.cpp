/*
 * Replays each stored input file as one test through a shared DataInputRun and checks that it
 * either runs or stops with a one-line error that starts with the path of the run's assets folder.
 * KeptInputs lists the files while the tests are being registered, before any suite set-up. The
 * run and the temporary folder around it are made once for the suite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/data_input_run.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace meteors {
namespace {

namespace fs = std::filesystem;

// The inputs the data fuzzer found crashes with, and the crashes first seen by hand, each a
// file named after what it does (see DataInputRun for the format).
std::vector<std::string> KeptInputs() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(METEORS_FUZZ_REGRESSIONS)) {
    names.push_back(entry.path().filename().string());
  }
  // The directory iterator promises no order, so the sort keeps the tests in the same order on
  // each machine.
  std::sort(names.begin(), names.end());
  return names;
}

class FuzzRegressionTest : public ::testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() {
    work_ = std::make_unique<TempDir>();
    run_ = std::make_unique<DataInputRun>(METEORS_ASSETS_DIR, work_->Path() / "run");
  }
  static void TearDownTestSuite() {
    // The run works inside the temporary folder, so it has to go first.
    run_.reset();
    work_.reset();
  }

  static inline std::unique_ptr<TempDir> work_;
  static inline std::unique_ptr<DataInputRun> run_;
};

TEST_P(FuzzRegressionTest, RunsCleanlyOrStopsWithOneLineNamingTheFile) {
  std::ifstream file(fs::path(METEORS_FUZZ_REGRESSIONS) / GetParam(), std::ios::binary);
  std::ostringstream input;
  input << file.rdbuf();
  const DataInputRun::Outcome outcome = run_->Run(input.str());
  EXPECT_EQ(outcome.physicsRefused, 0u) << "a value the physics world had to refuse";
  if (outcome.ran) return;
  ASSERT_TRUE(outcome.dataError) << "the input's first line names no file or scene to run";
  EXPECT_EQ(outcome.dataError->find('\n'), std::string::npos) << *outcome.dataError;
  const std::string assets = (work_->Path() / "run" / "assets").string();
  // A result of 0 means the error starts with the assets path.
  EXPECT_EQ(outcome.dataError->rfind(assets, 0), 0u) << *outcome.dataError;
}

INSTANTIATE_TEST_SUITE_P(KeptInputs, FuzzRegressionTest, ::testing::ValuesIn(KeptInputs()),
                         CaseName());

}  // namespace
}  // namespace meteors
