#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace meteors {

// What the command line asked for; CommandLine fills it from its option table, which also
// writes --help.
struct Options {
  struct ScreenSize {
    int width = 0;
    int height = 0;
  };

  // What the stand-in advertising service does in runs that exercise the rewarded video
  // (--ads ready|none|complete|skip); without it, videos load and play on their own timers.
  enum class AdsMode { Ready, None, Complete, Skip };

  bool help = false;
  bool headless = false;
  std::optional<std::string> scene;
  // Without it, the folder installed with the program (AssetsLookup).
  std::optional<std::string> assetsDir;
  std::optional<std::string> dataDir;
  std::optional<long> frames;
  std::optional<double> seconds;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> tracePath;
  long traceEvery = 1;
  bool stats = false;
  std::optional<std::string> inputPath;
  bool autoplay = false;
  std::optional<std::string> screenshotPath;
  // Without it a headless run uses the virtual portrait screen of the engine.
  std::optional<ScreenSize> screen;
  std::optional<AdsMode> ads;
  // --fullscreen or --window; without either the display decides (DisplayShape).
  std::optional<bool> fullscreen;
};

}  // namespace meteors
