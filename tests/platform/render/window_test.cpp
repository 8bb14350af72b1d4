/*
 * Opens real windows on SDL's offscreen video driver to check what a window does around its own
 * lifetime. It must settle the rasterizer's thread count before video starts, hand its pixel size
 * to a callback once open, and shut video down however it ends. A machine where no window can open
 * still runs the thread test, while the callback test is skipped there.
 */
#include "platform/render/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "support/case_name.h"
#include "support/scoped_environment.h"

namespace meteors {
namespace {

// Mesa's software rasterizer reads its thread count when GL starts: a window sets it to
// two unless the user has chosen one.
struct ThreadsCase {
  const char* name;
  const char* userValue;  // nullptr: not set
  const char* expected;
};

class SoftwareRasterizerThreadsTest : public ::testing::TestWithParam<ThreadsCase> {};

TEST_P(SoftwareRasterizerThreadsTest, AreTwoUnlessTheUserChoseACount) {
#if defined(__SANITIZE_ADDRESS__)
  // Keeps LeakSanitizer from reporting what is allocated while the window and its driver are in
  // use.
  __lsan::ScopedDisabler driverAllocations;
#endif
  const ScopedEnvironment threads("LP_NUM_THREADS", GetParam().userValue);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Whether a window opens here or not, the count is settled before video starts.
  try {
    const Window window(Window::Options{64, 64, "threads", false});
  } catch (const std::runtime_error&) {
  }
  // Hints hold for the whole process, so this one is taken back before other tests run.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  const char* value = std::getenv("LP_NUM_THREADS");
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, GetParam().expected);
}

// "0" is a choice like any other and must not be taken for a missing value.
INSTANTIATE_TEST_SUITE_P(Cases, SoftwareRasterizerThreadsTest,
                         ::testing::Values(ThreadsCase{"NotSet", nullptr, "2"},
                                           ThreadsCase{"SetByTheUser", "6", "6"},
                                           ThreadsCase{"SetToNoThreads", "0", "0"}),
                         CaseName());

TEST(WindowTest, WhatRunsOnceTheWindowIsOpenGetsItsPixelsAndMayStopIt) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler driverAllocations;
#endif
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  std::vector<std::pair<int, int>> sizes;
  std::optional<std::string> whyNot;
  try {
    const Window window(Window::Options{64, 48, "opened", false},
                        [&](int width, int height) { sizes.emplace_back(width, height); });
  } catch (const std::runtime_error& error) {
    whyNot = error.what();
  }
  // Skips only if the callback never ran. An error after it ran still goes on to the checks below.
  if (whyNot && sizes.empty()) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    GTEST_SKIP() << "no window: " << *whyNot;
  }
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{64, 48}}));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0u)
      << "video and its events stop when the window closes";

  // An exception from the callback leaves the constructor, so no destructor of Window runs; video
  // must be stopped all the same.
  EXPECT_THROW(Window(Window::Options{64, 48, "stopped", false},
                      [](int, int) { throw std::runtime_error("stopped"); }),
               std::runtime_error);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0u)
      << "video and its events stop with the window they opened for";
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
}  // namespace meteors
