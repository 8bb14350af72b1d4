#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "e2e/meteors_process.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace meteors {
namespace {

// The player's program placed as an install places it, prefix/bin/meteors, with or without
// the assets at prefix/share/meteors, and run without --assets.
struct PlacedCase {
  const char* name;
  bool assetsBeside;
};

class AssetsBesideProgramTest : public ::testing::TestWithParam<PlacedCase> {
 protected:
  AssetsBesideProgramTest() {
    std::filesystem::create_directories(prefix_ / "bin");
    std::filesystem::create_directories(prefix_ / "share");
    // A second name of the same file where the system allows it, which costs no copy.
    std::error_code error;
    std::filesystem::create_hard_link(METEORS_BINARY, Program(), error);
    if (error) std::filesystem::copy_file(METEORS_BINARY, Program());
    if (GetParam().assetsBeside) {
      std::filesystem::create_directory_symlink(METEORS_ASSETS_DIR, prefix_ / "share/meteors");
    }
  }

  std::string Program() const { return (prefix_ / "bin/meteors").string(); }

  TempDir prefix_;
  TempDir data_;
};

TEST_P(AssetsBesideProgramTest, PlaysOrSaysWhichFolderItTried) {
  const MeteorsRun run =
      RunBinary(Program(), {"--headless", "--frames", "3", "--data-dir", data_.Path().string()});
  if (GetParam().assetsBeside) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return;
  }
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_NE(run.err.find("'" + (prefix_ / "share/meteors/project.json").string() + "'"),
            std::string::npos)
      << run.err;
}

INSTANTIATE_TEST_SUITE_P(Installs, AssetsBesideProgramTest,
                         ::testing::Values(PlacedCase{"WithAssets", true},
                                           PlacedCase{"WithoutAssets", false}),
                         CaseName());

}  // namespace
}  // namespace meteors
