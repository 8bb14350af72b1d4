/*
 * Checks which folders are searched for GL drivers, and that a preload brings the libraries into
 * the process and releases them at its end. The folder rules are tested on plain strings. The
 * loading tests use the real libraries of the system, wait for the preload to finish and then ask
 * the dynamic loader what is present. They skip themselves where the system lacks a library they
 * need.
 */
#include "platform/render/gl_driver_preload.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/scoped_environment.h"

namespace meteors::testing {
namespace {

namespace fs = std::filesystem;

// A null driversPath means that no list is given. The folder beside the GL library is then used,
// and an empty string is treated the same way.
struct FoldersCase {
  const char* name;
  const char* driversPath;
  const char* glLibrary;
  std::vector<fs::path> folders;
};

class DriverFoldersTest : public ::testing::TestWithParam<FoldersCase> {};

TEST_P(DriverFoldersTest, AreTheOnesMesasLoaderSearches) {
  const FoldersCase& c = GetParam();
  EXPECT_EQ(GlDriverPreload::DriverFolders(c.driversPath, c.glLibrary), c.folders);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DriverFoldersTest,
    ::testing::Values(FoldersCase{"BesideTheGlLibrary",
                                  nullptr,
                                  "/usr/lib/x86_64-linux-gnu/libGL.so.1",
                                  {"/usr/lib/x86_64-linux-gnu/dri"}},
                      FoldersCase{"AnEmptyListIsNone", "", "/lib/libGL.so.1", {"/lib/dri"}},
                      FoldersCase{"TheListedOnesInOrder",
                                  "/opt/mesa/dri:/usr/local/dri",
                                  "/lib/libGL.so.1",
                                  {"/opt/mesa/dri", "/usr/local/dri"}},
                      FoldersCase{
                          "EmptyEntriesAreSkipped", "::/opt/dri:", "/lib/libGL.so.1", {"/opt/dri"}},
                      FoldersCase{"NoneWithoutAFolderToGoBy", nullptr, "libGL.so.1", {}}),
    CaseName());

bool Loaded(const std::string& file) {
  // RTLD_NOLOAD returns a handle only if the library is already in the process, so asking does not
  // load it.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
  // A successful dlopen adds a reference even with RTLD_NOLOAD. Without this the check itself
  // would keep the library loaded.
  if (handle) dlclose(handle);
  return handle != nullptr;
}

TEST(GlDriverPreloadTest, LoadsTheGlLibraryAndTheSoftwareDriverBesideIt) {
  GlDriverPreload preload;
  const std::vector<std::string>& loaded = preload.Wait();
  // An empty list means that not even the GL library could be loaded, so there is nothing to
  // check.
  if (loaded.empty()) GTEST_SKIP() << "no " << GlDriverPreload::kGlLibrary << " on this system";
  EXPECT_EQ(fs::path(loaded[0]).filename(), GlDriverPreload::kGlLibrary);
  // Taking the first folder relies on loaded[0] being a path with a folder in it; for a bare file
  // name the list would be empty.
  const fs::path driver =
      GlDriverPreload::DriverFolders(nullptr, loaded[0])[0] / GlDriverPreload::kSoftwareDriver;
  if (!fs::exists(driver)) GTEST_SKIP() << "no " << driver << " on this system";
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[1], driver.string());
  for (const std::string& file : loaded) EXPECT_TRUE(Loaded(file)) << file;
}

TEST(GlDriverPreloadTest, AFolderListWithoutTheDriverLoadsOnlyGl) {
  const fs::path empty = fs::path(::testing::TempDir()) / "no_gl_drivers";
  fs::create_directories(empty);
  // Set before the preload is made, so that its search already sees the folder without drivers.
  const ScopedEnvironment drivers("LIBGL_DRIVERS_PATH", empty.c_str());
  GlDriverPreload preload;
  const std::vector<std::string>& loaded = preload.Wait();
  if (loaded.empty()) GTEST_SKIP() << "no " << GlDriverPreload::kGlLibrary << " on this system";
  // GL is still loaded, as the list affects the drivers alone.
  EXPECT_EQ(loaded.size(), 1u);
}

// The renderer holds the libraries it uses itself, and closing it lets them go.
TEST(GlDriverPreloadTest, ItsEndLetsGoOfItsHold) {
  // A hold from elsewhere in the process would keep the library loaded after the preload ends, and
  // the last check could not tell the two apart.
  if (Loaded(GlDriverPreload::kGlLibrary)) GTEST_SKIP() << "GL is loaded by another user";
  // Kept outside the block because the name is needed after the preload is gone.
  std::vector<std::string> loaded;
  {
    GlDriverPreload preload;
    loaded = preload.Wait();
  }
  if (loaded.empty()) GTEST_SKIP() << "no " << GlDriverPreload::kGlLibrary << " on this system";
  EXPECT_FALSE(Loaded(loaded[0]));
}

}  // namespace
}  // namespace meteors::testing
