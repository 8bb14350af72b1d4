#include <cstdio>
#include <exception>
#include <optional>
#include <thread>

#include "app/command_line.h"
#include "app/game_session.h"
#include "app/headless_loop.h"
#include "app/window_loop.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/mixer_library.h"
#include "platform/data/data_error.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/ui/text_shaper.h"
#include "platform/runtime/engine.h"

namespace {

constexpr int kFailed = 1;
constexpr int kBadOptions = 2;

// Opens the Latin fonts and shapes a word in each style, so that the first frame's texts
// find them ready. Not thread-safe with other text work: joined before the scene starts.
void WarmUpFonts() {
  for (const meteors::FontStyle style : {meteors::FontStyle::Normal, meteors::FontStyle::Bold}) {
    meteors::TextShaper::Shape("Meteors", 32, style);
  }
}

int RunHeadless(const meteors::Options& options) {
  meteors::GameSession session(options);
  session.Start();
  meteors::HeadlessLoop loop(meteors::RunLimit(options.frames, options.seconds));
  loop.Run(session.Frames());
  if (options.screenshotPath) {
    meteors::Engine& engine = session.GetEngine();
    const meteors::Screen& screen = engine.GetScreen();
    meteors::Renderer::SaveOffscreenPng(engine.GetWorld(), screen.PixelWidth(),
                                        screen.PixelHeight(), *options.screenshotPath);
  }
  session.Finish();
  return 0;
}

int RunWindowed(const meteors::Options& options) {
  // The sound library loads meanwhile, off the main thread, for the device opened later.
  std::jthread mixerLoad([] { meteors::MixerLibrary::Shared(); });
  // Only windowed runs have sound; it outlives the session, whose last handlers may play.
  // Opening the device takes a while, so it opens once the title is on screen.
  std::optional<meteors::AudioDevice> audio;
  meteors::GameSession session(options);
  meteors::WindowLoop::Settings settings;
  settings.limit = meteors::RunLimit(options.frames, options.seconds);
  if (options.screen) {
    settings.width = options.screen->width;
    settings.height = options.screen->height;
  }
  settings.screenshotPath = options.screenshotPath;
  settings.afterFirstFrame = [&audio] { audio.emplace(); };
  // The window comes first, so the scene starts on the window's screen size. Opening it
  // takes long enough to ready the fonts meanwhile.
  std::jthread fonts(WarmUpFonts);
  meteors::WindowLoop loop(session.GetEngine(), settings);
  fonts.join();
  session.Start();
  loop.Run(session.Frames());
  session.Finish();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  meteors::CommandLine commandLine;
  if (!commandLine.Parse(argc, argv)) {
    std::fprintf(stderr, "meteors: %s\n", commandLine.Error().c_str());
    return kBadOptions;
  }
  const meteors::Options& options = commandLine.GetOptions();
  if (options.help) {
    std::fputs(meteors::CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  try {
    return options.headless ? RunHeadless(options) : RunWindowed(options);
  } catch (const meteors::DataError& error) {
    // The message names the file and the place in it already.
    std::fprintf(stderr, "%s\n", error.what());
  } catch (const std::exception& error) {
    // A RunError, or the system's reason (no window, a screenshot not written).
    std::fprintf(stderr, "meteors: %s\n", error.what());
  }
  return kFailed;
}
