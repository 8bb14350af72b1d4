#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace meteors {
namespace {

// The domains kept for examples: an address on one of them is a placeholder left behind.
TEST(PlaceholderAddressTest, NoAssetNamesAnExampleDomain) {
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(METEORS_ASSETS_DIR))) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    for (const char* domain : {"example.com", "example.org", "example.net"}) {
      EXPECT_EQ(text.find(domain), std::string::npos) << entry.path() << " names " << domain;
    }
  }
}

}  // namespace
}  // namespace meteors
