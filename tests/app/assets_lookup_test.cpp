#include "app/assets_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/run_error.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace meteors {
namespace {

// A folder laid out as an install: prefix/bin/meteors, prefix/share/meteors, and two more
// folders that --assets may name, one with assets and one without.
struct LookupCase {
  const char* name;
  const char* given;  // under the prefix; nullptr: no --assets
  bool assetsBeside;
  bool programKnown;
  const char* found;        // under the prefix; nullptr: an error
  const char* errorNaming;  // the folder under the prefix whose project.json is missing, or
                            // the option the message names
};

class AssetsLookupTest : public ::testing::TestWithParam<LookupCase> {
 protected:
  AssetsLookupTest() {
    for (const char* folder : {"bin", "share/meteors", "mine", "empty"}) {
      std::filesystem::create_directories(prefix_ / folder);
    }
    std::ofstream(prefix_ / "mine" / "project.json") << "{}";
    if (GetParam().assetsBeside) std::ofstream(prefix_ / "share/meteors/project.json") << "{}";
  }

  TempDir prefix_;
};

TEST_P(AssetsLookupTest, FindsTheGivenFolderElseTheOneBesideTheProgram) {
  const LookupCase& lookup = GetParam();
  std::optional<std::string> given;
  if (lookup.given) given = (prefix_ / lookup.given).string();
  const std::filesystem::path program =
      lookup.programKnown ? prefix_ / "bin/meteors" : std::filesystem::path();
  if (lookup.found) {
    EXPECT_EQ(AssetsLookup::Find(given, program), prefix_ / lookup.found);
    return;
  }
  try {
    AssetsLookup::Find(given, program);
    FAIL() << "found assets";
  } catch (const RunError& error) {
    const std::string message = error.what();
    const std::string named =
        std::string(lookup.errorNaming).starts_with("--")
            ? lookup.errorNaming
            : "'" + (prefix_ / lookup.errorNaming / "project.json").string() + "'";
    EXPECT_NE(message.find(named), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetsLookupTest,
    ::testing::Values(
        LookupCase{"BesideTheProgram", nullptr, true, true, "share/meteors", nullptr},
        LookupCase{"GivenOverBeside", "mine", true, true, "mine", nullptr},
        LookupCase{"GivenWithoutAProgramKnown", "mine", false, false, "mine", nullptr},
        LookupCase{"GivenWithoutAssets", "empty", true, true, nullptr, "empty"},
        LookupCase{"GivenMissing", "gone", true, true, nullptr, "gone"},
        LookupCase{"NoneBesideTheProgram", nullptr, false, true, nullptr, "share/meteors"},
        LookupCase{"ProgramUnknown", nullptr, true, false, nullptr, "--assets DIR"}),
    CaseName());

TEST(AssetsLookupTest, ThisProgramIsTheRunningFile) {
  EXPECT_EQ(AssetsLookup::ThisProgram().filename(), "meteors_tests");
}

}  // namespace
}  // namespace meteors
