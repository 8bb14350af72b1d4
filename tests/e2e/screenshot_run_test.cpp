/*
 * Starts the development program and the player's program as child processes with --screenshot,
 * then judges each run by its exit code, its error output and the PNG left in a scratch folder.
 * The headless tests check the picture's size and the failure path. The windowed tests go through
 * xvfb-run and are skipped when OnPath cannot find it. Each test works in its own TempDir, so
 * settings and cached pictures pass between runs only in the last test, which needs that for its
 * second run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/meteors_process.h"
#include "e2e/png_size.h"

namespace meteors {
namespace {

// An empty screenOption passes no --screen at all, so that case pins the default size, 540 by 960.
struct HeadlessScreen {
  std::vector<std::string> screenOption;
  std::uint32_t width;
  std::uint32_t height;
};

TEST(ScreenshotRunTest, AHeadlessRunWritesThePngAtTheScreenSize) {
  const HeadlessScreen cases[] = {{{}, 540, 960}, {{"--screen", "480x640"}, 480, 640}};
  for (const HeadlessScreen& screen : cases) {
    TempDir scratch;
    const std::string png = (scratch / "sandbox.png").string();
    std::vector<std::string> arguments{"--headless", "--data-dir",   (scratch / "data").string(),
                                       "--scene",    "Sandbox",      "--frames",
                                       "3",          "--screenshot", png};
    arguments.insert(arguments.end(), screen.screenOption.begin(), screen.screenOption.end());

    const MeteorsRun run = RunBinary(METEORS_DEV_BINARY, arguments);

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::optional<PngSize> size = ReadPngSize(png);
    // ReadPngSize gives nothing for a missing file as well as for a wrong one, so this must stop
    // the test before size is dereferenced.
    ASSERT_TRUE(size) << png << " is not a PNG";
    EXPECT_EQ(size->width, screen.width);
    EXPECT_EQ(size->height, screen.height);
  }
}

TEST(ScreenshotRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  TempDir scratch;
  // Nobody creates these folders, so the PNG's path cannot be opened for writing.
  const std::string png = (scratch / "no" / "such" / "folder" / "s.png").string();
  const MeteorsRun run =
      RunBinary(METEORS_DEV_BINARY, {"--headless", "--data-dir", (scratch / "data").string(),
                                     "--scene", "Sandbox", "--frames", "1", "--screenshot", png});
  EXPECT_EQ(run.exitCode, 1);
  // The count is asserted first because an empty error output gives no lines, and ErrLines()[0]
  // would then read past the end.
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_NE(run.ErrLines()[0].find(png), std::string::npos) << run.err;
}

// Tries each colon-separated folder of PATH in turn. An empty entry leaves just the program's
// name, which is looked up in the current folder.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string folders = path;
  for (std::size_t start = 0; start <= folders.size();) {
    // The last folder has no colon after it, so npos is cut down to the length. With
    // "/bin:/usr/bin" (13 characters) the pieces are 0 to 4 and 5 to 13; start then becomes 14 and
    // the loop ends.
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    if (std::filesystem::exists(std::filesystem::path(folders.substr(start, end - start)) /
                                program)) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

TEST(ScreenshotRunTest, AWindowedRunUnderXvfbWritesThePng) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir scratch;
  const std::string png = (scratch / "window.png").string();

  // The X11 and GL drivers SDL loads are unloaded before a leak check could name them, so
  // this one run goes without it; the headless runs and unit tests keep it. The picture
  // cache stays in the scratch folder, wherever the test is run from.
  const MeteorsRun run = RunBinary(
      METEORS_DEV_BINARY,
      {"--data-dir", (scratch / "data").string(), "--scene", "Sandbox", "--seconds", "1",
       "--screenshot", png},
      {"env", "ASAN_OPTIONS=detect_leaks=0", "XDG_CACHE_HOME=" + (scratch / "cache").string(),
       "xvfb-run", "-a", "-s", "-screen 0 540x960x24"});

  ASSERT_EQ(run.exitCode, 0) << run.err;
  // is_empty throws when the folder does not exist, so this also fails if the run never made its
  // cache there.
  EXPECT_FALSE(std::filesystem::is_empty(scratch / "cache" / "meteors" / "pictures"));
  const std::optional<PngSize> size = ReadPngSize(png);
  ASSERT_TRUE(size) << png << " is not a PNG";
  // The window's default portrait size fits the virtual display, which has no window
  // manager to change it.
  EXPECT_EQ(size->width, 540u);
  EXPECT_EQ(size->height, 960u);
}

// Reads in binary so that the bytes compare exactly. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ScreenshotRunTest, AWindowedRunLooksTheSameWithItsPicturesReadFromTheCache) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir scratch;
  const std::string cache = (scratch / "cache").string();
  std::vector<std::string> pngs;
  // The first pass starts without a cache folder and the second finds what the first left there.
  // The seed, the data folder and the single frame are the same for both.
  for (const char* name : {"rasterized.png", "cached.png"}) {
    pngs.push_back((scratch / name).string());
    const MeteorsRun run =
        RunBinary(METEORS_BINARY,
                  {"--data-dir", (scratch / "data").string(), "--seed", "3", "--frames", "1",
                   "--screenshot", pngs.back()},
                  {"env", "ASAN_OPTIONS=detect_leaks=0", "XDG_CACHE_HOME=" + cache, "xvfb-run",
                   "-a", "-s", "-screen 0 540x960x24"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }
  EXPECT_FALSE(std::filesystem::is_empty(scratch / "cache" / "meteors" / "pictures"));
  const std::string rasterized = ReadFile(pngs[0]);
  // Two unreadable files would compare equal as empty strings, so the first must hold something.
  EXPECT_FALSE(rasterized.empty());
  // Compared inside EXPECT_TRUE so that a failure does not print the bytes of both PNGs.
  EXPECT_TRUE(rasterized == ReadFile(pngs[1])) << "the two first frames differ";
}

}  // namespace
}  // namespace meteors
